#include "editing_shots.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QSpinBox>
#include <QTableWidget>

#include "editing/ui/editing_texts.h"
#include "editing/ui/insert_dialogs.h"
#include "editing/ui/rich_text_editor.h"
#include "shot.h"

namespace vbshots {

bool shootEditingDialogs(const vb::help::UiTexts& uiText, const QDir& dir) {
    vb::editing::RichTextEditor fonts;  // installs the stand-ins for the Windows symbol fonts

    vb::editing::CTable table(uiText);
    table.rowsBox()->setValue(4);
    table.columnsBox()->setValue(3);
    table.show();
    bool ok = saveShot(table, dir, QStringLiteral("insert-table.png"));

    vb::editing::CSymbol symbol(uiText);
    symbol.fontBox()->setCurrentText(QStringLiteral("Symbol"));
    symbol.chooseCode(183);
    symbol.show();
    ok = saveShot(symbol, dir, QStringLiteral("insert-symbol.png")) && ok;

    vb::editing::CColorPicker colours(uiText, QColor(0, 0, 128), uiText(vb::editing::kTextFontColour));
    colours.show();
    colours.list()->scrollToItem(colours.list()->currentItem());
    ok = saveShot(colours, dir, QStringLiteral("color-picker.png")) && ok;
    return ok;
}

}  // namespace vbshots
