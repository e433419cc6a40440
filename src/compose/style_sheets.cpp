/*
 * Keeps style sheets sorted by name in a vector, so lookups are binary searches and iteration runs
 * in name order.
 */
#include "compose/style_sheets.h"

#include "foundation/resources.h"
#include "foundation/text_util.h"

#include <algorithm>

namespace vb::compose {

CStyleSheets CStyleSheets::Builtin() {
    CStyleSheets sheets;
    // Tries each resource number from 510 through 542 in turn; a sheet whose first line repeats an
    // earlier one replaces it.
    for (int number = kFirstStyleSheetResource; number <= kLastStyleSheetResource; ++number)
        if (const auto text = resources::find("compose/stylesheets/" + std::to_string(number) + ".rtfss"))
            sheets.AddText(*text);
    return sheets;
}

void CStyleSheets::AddText(std::string_view contents) {
    CStyleSheet sheet;
    // The name is the trimmed text before the first line break; a text with no line break is named
    // by its whole trimmed contents.
    sheet.Create(foundation::TrimEx(contents.substr(0, contents.find_first_of("\r\n"))), std::string(contents));
    const auto at = std::lower_bound(m_sheets.begin(), m_sheets.end(), sheet.Name(),
                                     [](const CStyleSheet& s, const std::string& name) { return s.Name() < name; });
    if (at != m_sheets.end() && at->Name() == sheet.Name()) *at = std::move(sheet);
    else m_sheets.insert(at, std::move(sheet));
}

const CStyleSheet* CStyleSheets::Item(std::string_view name) const {
    const auto at = std::lower_bound(m_sheets.begin(), m_sheets.end(), name,
                                     [](const CStyleSheet& s, std::string_view n) { return s.Name() < n; });
    return at != m_sheets.end() && at->Name() == name ? &*at : nullptr;
}

const CStyleSheet* CStyleSheets::Item(std::size_t position) const {
    // Positions count from 1; 0 or a position beyond Count gives nullptr.
    return position >= 1 && position <= m_sheets.size() ? &m_sheets[position - 1] : nullptr;
}

}  // namespace vb::compose
