#include "document/design_spec_keys.h"

#include <array>
#include <cstddef>

namespace vb::document {

namespace {

using Node = SpecNodeKind;
using Check = SpecValueCheck;

// In SpecKey order, so a key's entry is at its own index.
constexpr std::array<SpecKeyInfo, 26> kSpecKeys = {{
    {SpecKey::PaperHeight, "paper-height", "", Node::Doc, Check::Number},
    {SpecKey::PaperWidth, "paper-width", "", Node::Doc, Check::Number},
    {SpecKey::PageNumberStart, "page-number-start", "", Node::Doc, Check::Number},
    {SpecKey::LeftMargin, "left-margin", "", Node::Doc, Check::Number},
    {SpecKey::RightMargin, "right-margin", "", Node::Doc, Check::Number},
    {SpecKey::TopMargin, "top-margin", "", Node::Doc, Check::Number},
    {SpecKey::BottomMargin, "bottom-margin", "", Node::Doc, Check::Number},
    {SpecKey::RowBackColor, "row-backcolor", "rb", Node::Row, Check::Colour},
    {SpecKey::RowTopBorder, "row-top-border", "rtb", Node::Row, Check::Border},
    {SpecKey::RowBottomBorder, "row-bottom-border", "rbb", Node::Row, Check::Border},
    {SpecKey::RowLeftBorder, "row-left-border", "rlb", Node::Row, Check::Border},
    {SpecKey::RowRightBorder, "row-right-border", "rrb", Node::Row, Check::Border},
    {SpecKey::RowKey, "row-key", "", Node::Row, Check::Unchecked},
    {SpecKey::CellBackColor, "cell-backcolor", "cb", Node::Cell, Check::Colour},
    {SpecKey::CellTopBorder, "cell-top-border", "ctb", Node::Cell, Check::Border},
    {SpecKey::CellBottomBorder, "cell-bottom-border", "cbb", Node::Cell, Check::Border},
    {SpecKey::CellLeftBorder, "cell-left-border", "clb", Node::Cell, Check::Border},
    {SpecKey::CellRightBorder, "cell-right-border", "crb", Node::Cell, Check::Border},
    {SpecKey::CellWidth, "cell-width", "cw", Node::Cell, Check::Number},
    {SpecKey::CellAlignment, "cell-alignment", "ca", Node::Cell, Check::Unchecked},
    {SpecKey::CellStyle, "cell-style", "cs", Node::Cell, Check::Unchecked},
    {SpecKey::CellKey, "cell-key", "", Node::Cell, Check::Unchecked},
    {SpecKey::ParaText, "para-text", "pt", Node::Para, Check::Unchecked},
    {SpecKey::ParaStyle, "para-style", "ps", Node::Para, Check::Unchecked},
    {SpecKey::ParaAlignment, "para-alignment", "pa", Node::Para, Check::Unchecked},
    {SpecKey::ParaKey, "para-key", "", Node::Para, Check::Unchecked},
}};

constexpr bool inKeyOrder() {
    for (std::size_t i = 0; i < kSpecKeys.size(); ++i) {
        if (static_cast<std::size_t>(kSpecKeys[i].key) != i) return false;
    }
    return true;
}
static_assert(inKeyOrder(), "kSpecKeys must list the keys in SpecKey order");

}  // namespace

const SpecKeyInfo* findSpecKey(std::string_view name) {
    for (const SpecKeyInfo& info : kSpecKeys) {
        if (info.name == name) return &info;
    }
    return nullptr;
}

std::string_view specKeyName(SpecKey key) { return kSpecKeys[static_cast<std::size_t>(key)].name; }

std::string_view longSpecKey(std::string_view key) {
    if (key.empty()) return key;
    for (const SpecKeyInfo& info : kSpecKeys) {
        if (info.shortName == key) return info.name;
    }
    return key;
}

}  // namespace vb::document
