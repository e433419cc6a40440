// The keys a leaf of a design spec may carry, in one table: each key's long
// form (what the parse tree holds), its short form, the node it belongs to
// and what the semantic check asks of its value. The line classifier, the
// syntax and semantic checks and the document builder all read this table.
#pragma once

#include <string_view>

#include "document/design_spec_lines.h"

namespace vb::document {

enum class SpecKey {
    PaperHeight,
    PaperWidth,
    PageNumberStart,
    LeftMargin,
    RightMargin,
    TopMargin,
    BottomMargin,
    RowBackColor,
    RowTopBorder,
    RowBottomBorder,
    RowLeftBorder,
    RowRightBorder,
    RowKey,
    CellBackColor,
    CellTopBorder,
    CellBottomBorder,
    CellLeftBorder,
    CellRightBorder,
    CellWidth,
    CellAlignment,
    CellStyle,
    CellKey,
    ParaText,
    ParaStyle,
    ParaAlignment,
    ParaKey,
};

// What a value must be for the semantic check.
enum class SpecValueCheck { Number, Colour, Border, Unchecked };

struct SpecKeyInfo {
    SpecKey key;
    std::string_view name;       // "cell-width"
    std::string_view shortName;  // "cw"; empty when the key has no short form
    SpecNodeKind node;
    SpecValueCheck check;
};

// The entry of a long key as the parse tree holds it; nullptr for any other
// text (keys are matched exactly, case included).
const SpecKeyInfo* findSpecKey(std::string_view name);

// The long form of a key.
std::string_view specKeyName(SpecKey key);

// The long form of a short key ("cw" -> "cell-width"); any other key as it is.
std::string_view longSpecKey(std::string_view key);

}  // namespace vb::document
