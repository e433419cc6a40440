// The editor's own dialogs: font, paragraph indents, table-cell attributes,
// find and replace. All are modal and centred over the editor.
#pragma once

#include <QColor>
#include <QFont>
#include <optional>

#include "help/ui/texts.h"

class QWidget;

namespace vb::editing {

class RichTextEditor;

std::optional<QFont> chooseFont(const QFont& initial, QWidget* parent);

struct ParagraphIndents {
    int leftTwips = 0;
    int firstLineTwips = 0;
};
// True when the user pressed OK (indents then hold the new values).
bool editParagraphIndents(const help::UiTexts& uiText, ParagraphIndents& indents, QWidget* parent);

struct TableCellAttributes {
    std::optional<QColor> background;
    int borderTwips = 0;
};
bool editTableCellAttributes(const help::UiTexts& uiText, TableCellAttributes& attributes, QWidget* parent);

// Find (replace false) or find and replace in the editor.
void runFindDialog(const help::UiTexts& uiText, RichTextEditor& editor, bool replace);

}  // namespace vb::editing
