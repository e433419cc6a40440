// The style sheets a theme can name (colour schemes). Each has a name (the
// first line of its text, trimmed) and its whole text; the collection is
// keyed by name and iterated in name order. The built-in sheets are the
// resources "compose/stylesheets/510.rtfss" to "542.rtfss"; a missing number
// is skipped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vb::compose {

class CStyleSheet {
public:
    void Create(std::string name, std::string contents) {
        m_name = std::move(name);
        m_contents = std::move(contents);
    }
    const std::string& Name() const { return m_name; }
    const std::string& Contents() const { return m_contents; }

private:
    std::string m_name;
    std::string m_contents;
};

class CStyleSheets {
public:
    // The built-in sheets.
    static CStyleSheets Builtin();

    // Adds a sheet whose name is the first line of its text; a later sheet of
    // the same name replaces the earlier one.
    void AddText(std::string_view contents);

    // The sheet of that name, or of that 1-based position in name order;
    // nullptr when absent.
    const CStyleSheet* Item(std::string_view name) const;
    const CStyleSheet* Item(std::size_t position) const;
    std::size_t Count() const { return m_sheets.size(); }

    auto begin() const { return m_sheets.begin(); }
    auto end() const { return m_sheets.end(); }

private:
    std::vector<CStyleSheet> m_sheets;  // kept in name order
};

inline constexpr int kFirstStyleSheetResource = 510;
inline constexpr int kLastStyleSheetResource = 542;

}  // namespace vb::compose
