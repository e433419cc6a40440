#include "app/locations.h"

#include "foundation/text_util.h"

namespace vb::app {

namespace {

// The data-root path a location text names: its "." or "/" prefix dropped,
// a trailing "/" kept (it marks a folder, or a prefix to which a name is added).
fs::path UnderRoot(const fs::path& root, const std::string& text) {
    std::string_view rest = text;
    if (rest.substr(0, 2) == "./") rest.remove_prefix(2);
    while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    return rest.empty() ? root : root / std::string(rest);
}

}  // namespace

void Locations::LoadLocations(const foundation::TextTable& texts, const fs::path& dataRoot) {
    m_root = dataRoot;
    const std::string company = texts.Text(kTextCompanyDatabase);
    const std::string guide = texts.Text(kTextGuideFolder);
    m_hasCompanyDatabase = !foundation::TrimEx(company).empty();
    m_hasGuide = !foundation::TrimEx(guide).empty();
    m_companyPrefix = m_hasCompanyDatabase ? UnderRoot(m_root, foundation::TrimEx(company)) : fs::path();
    m_guide = m_hasGuide ? UnderRoot(m_root, foundation::TrimEx(guide)) : fs::path();
    m_labels = UnderRoot(m_root, texts.Text(kTextLabelsDatabase));
    m_lexicon = UnderRoot(m_root, texts.Text(kTextLexiconFolder));
    m_help = UnderRoot(m_root, texts.Text(kTextHelpFolder));
    m_tips = UnderRoot(m_root, texts.Text(kTextTipsDatabase));
    m_language = UnderRoot(m_root, texts.Text(kTextLanguageFolder));
}

fs::path Locations::CompanyDatabase() const {
    if (!m_hasCompanyDatabase) return {};
    return fs::path(m_companyPrefix.string() + "emp");
}

}  // namespace vb::app
