// Where the data of this edition lives. The location texts 20001–20007 of
// the string table name the company database, the label and tips databases,
// the lexicon, help, guide and language folders relative to the data root
// (written with "/", a leading "." or "/" is dropped); LoadLocations turns
// them into absolute paths under the data root. A text that is a single
// blank switches its feature off (no company database, no guide).
#pragma once

#include "foundation/text_table.h"

#include <filesystem>

namespace vb::app {

namespace fs = std::filesystem;

inline constexpr int kTextCompanyDatabase = 20001;
inline constexpr int kTextLabelsDatabase = 20002;
inline constexpr int kTextLexiconFolder = 20003;
inline constexpr int kTextHelpFolder = 20004;
inline constexpr int kTextTipsDatabase = 20005;
inline constexpr int kTextGuideFolder = 20006;
inline constexpr int kTextLanguageFolder = 20007;

class Locations {
public:
    void LoadLocations(const foundation::TextTable& texts, const fs::path& dataRoot);

    const fs::path& DataRoot() const { return m_root; }
    fs::path PackagesFolder() const { return m_root / "d"; }
    const fs::path& LanguageFolder() const { return m_language; }
    const fs::path& LabelsDatabase() const { return m_labels; }
    const fs::path& LexiconFolder() const { return m_lexicon; }
    const fs::path& HelpFolder() const { return m_help; }
    const fs::path& TipsDatabase() const { return m_tips; }
    const fs::path& GuideFolder() const { return m_guide; }
    // Base name shared by the company master file and inverted file; empty without one.
    fs::path CompanyDatabase() const;
    bool HasCompanyDatabase() const { return m_hasCompanyDatabase; }
    bool HasGuide() const { return m_hasGuide; }

private:
    fs::path m_root;
    fs::path m_companyPrefix, m_labels, m_lexicon, m_help, m_tips, m_guide, m_language;
    bool m_hasCompanyDatabase = false;
    bool m_hasGuide = false;
};

}  // namespace vb::app
