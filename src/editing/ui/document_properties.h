// The custom properties this component stores in Qt's text formats, so that a
// QTextDocument carries everything the RTF writer and the field operations
// need: marked-field identifiers, other fields' instructions, style names and
// the page set-up in twips (exact, independent of the screen resolution).
#pragma once

#include <QTextFormat>

namespace vb::editing {

enum DocumentProperty : int {
    // Character formats.
    kFieldId = QTextFormat::UserProperty + 1,           // int: marked text field
    kFieldInstruction = QTextFormat::UserProperty + 2,  // QString: any other field kept as-is
    kCharStyleName = QTextFormat::UserProperty + 3,     // QString
    // Block formats.
    kParagraphStyleName = QTextFormat::UserProperty + 10,  // QString
    // bool: the empty block the editor keeps before or after a table where
    // the file has no paragraph (rows of different widths follow each other
    // as tables of their own); the editor does not show it and the RTF
    // writer does not write it.
    kTableBoundary = QTextFormat::UserProperty + 11,
    // Root frame format: page set-up in twips.
    kPageWidthTwips = QTextFormat::UserProperty + 20,
    kPageHeightTwips = QTextFormat::UserProperty + 21,
    kMarginLeftTwips = QTextFormat::UserProperty + 22,
    kMarginRightTwips = QTextFormat::UserProperty + 23,
    kMarginTopTwips = QTextFormat::UserProperty + 24,
    kMarginBottomTwips = QTextFormat::UserProperty + 25,
};

// The field instruction of a marked text field: "VBFIELD <id>".
inline constexpr char kMarkedFieldKeyword[] = "VBFIELD";

}  // namespace vb::editing
