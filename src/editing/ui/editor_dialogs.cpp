/*
 * Builds the editor's modal dialogs on the stack, parented to the given widget. Values are copied
 * in before exec and written back only when the user accepts. Twip values are shown in centimetres
 * or points and rounded back to whole twips on OK. The find dialog's button handlers call the
 * editor's find and selection methods directly, so every search and replacement works on the live
 * document while the dialog is open.
 */
#include "editing/ui/editor_dialogs.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editing/ui/editing_texts.h"
#include "editing/ui/rich_text_editor.h"

namespace vb::editing {
namespace {

// 1440 twips to the inch over 2.54 cm per inch, about 566.93 twips per centimetre.
constexpr double kTwipsPerCm = 1440.0 / 2.54;

// The box shows a length in centimetres from minimum to 50, so 1418 twips shows as 2.50. It has no
// parent until the form layout takes it.
QDoubleSpinBox* centimetreBox(int twips, double minimum) {
    auto* box = new QDoubleSpinBox;
    box->setRange(minimum, 50.0);
    box->setDecimals(2);
    box->setSingleStep(0.25);
    box->setValue(twips / kTwipsPerCm);
    return box;
}

QDialogButtonBox* okCancel(QDialog& dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

}  // namespace

// Empty when the user cancels the font dialog.
std::optional<QFont> chooseFont(const QFont& initial, QWidget* parent) {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, parent);
    return ok ? std::optional<QFont>(font) : std::nullopt;
}

bool editParagraphIndents(const help::UiTexts& uiText, ParagraphIndents& indents, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle(uiText(kTextParagraphCaption));
    auto* form = new QFormLayout(&dialog);
    QDoubleSpinBox* left = centimetreBox(indents.leftTwips, 0.0);
    // The first-line indent may be negative, for a hanging indent, so its box starts at -50 cm.
    QDoubleSpinBox* first = centimetreBox(indents.firstLineTwips, -50.0);
    form->addRow(uiText(kTextLeftIndent), left);
    form->addRow(uiText(kTextFirstLineIndent), first);
    form->addRow(okCancel(dialog));
    if (dialog.exec() != QDialog::Accepted) return false;
    // Centimetres go back to the nearest whole twip: 1.00 cm is 566.93, hence 567. Adding 0.5
    // before truncating rounds correctly only for non-negative values, which the left box's range
    // ensures. The first-line value can be negative, so it uses lround.
    indents.leftTwips = static_cast<int>(left->value() * kTwipsPerCm + 0.5);
    indents.firstLineTwips = static_cast<int>(std::lround(first->value() * kTwipsPerCm));
    return true;
}

bool editTableCellAttributes(const help::UiTexts& uiText, TableCellAttributes& attributes, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle(uiText(kTextTableAttributesCaption));
    auto* form = new QFormLayout(&dialog);
    auto* none = new QCheckBox(uiText(kTextNoBackground));
    none->setChecked(!attributes.background);
    auto* choose = new QPushButton(uiText(kTextChoose));
    // White is only where the colour dialog starts; it is stored only if No background ends up
    // unchecked.
    QColor chosen = attributes.background.value_or(Qt::white);
    // The handler captures locals by reference, which holds because exec below runs the dialog to
    // its end within this function.
    QObject::connect(choose, &QPushButton::clicked, &dialog, [&] {
        const QColor color = QColorDialog::getColor(chosen, &dialog);
        // A cancelled colour dialog returns an invalid colour and changes nothing. A picked colour
        // also unticks No background.
        if (color.isValid()) {
            chosen = color;
            none->setChecked(false);
        }
    });
    auto* row = new QHBoxLayout;
    row->addWidget(none);
    row->addWidget(choose);
    form->addRow(uiText(kTextCellBackground), row);
    auto* border = new QDoubleSpinBox;
    border->setRange(0, 12);
    border->setSingleStep(0.5);
    // The width is shown in points of 20 twips each: 30 twips shows as 1.5, and on OK 1.5 goes
    // back to 30.
    border->setValue(attributes.borderTwips / 20.0);
    form->addRow(uiText(kTextBorderWidth), border);
    form->addRow(okCancel(dialog));
    if (dialog.exec() != QDialog::Accepted) return false;
    attributes.background = none->isChecked() ? std::nullopt : std::optional<QColor>(chosen);
    attributes.borderTwips = static_cast<int>(std::lround(border->value() * 20));
    return true;
}

void runFindDialog(const help::UiTexts& uiText, RichTextEditor& editor, bool replace) {
    QDialog dialog(&editor);
    dialog.setWindowTitle(uiText(replace ? kTextReplaceCaption : kTextFindCaption));
    auto* layout = new QVBoxLayout(&dialog);
    auto* form = new QFormLayout;
    // The search text starts as the editor's selected text.
    auto* what = new QLineEdit(editor.selectedText());
    auto* with = new QLineEdit;
    form->addRow(uiText(kTextFindWhat), what);
    if (replace) form->addRow(uiText(kTextReplaceWith), with);
    layout->addLayout(form);
    auto* wholeWord = new QCheckBox(uiText(kTextMatchWholeWord));
    auto* matchCase = new QCheckBox(uiText(kTextMatchCase));
    layout->addWidget(wholeWord);
    layout->addWidget(matchCase);
    auto* status = new QLabel;
    layout->addWidget(status);
    auto* buttons = new QDialogButtonBox;
    QPushButton* findNext = buttons->addButton(uiText(kTextFindNext), QDialogButtonBox::ActionRole);
    QPushButton* replaceOne =
        replace ? buttons->addButton(uiText(kTextReplaceCaption), QDialogButtonBox::ActionRole) : nullptr;
    QPushButton* replaceAll =
        replace ? buttons->addButton(uiText(kTextReplaceAll), QDialogButtonBox::ActionRole) : nullptr;
    QPushButton* close = buttons->addButton(uiText(kTextClose), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    findNext->setDefault(true);

    auto options = [&] { return FindOptions{wholeWord->isChecked(), matchCase->isChecked()}; };
    auto next = [&] {
        // Searches with start -1 first, and repeats the search once from position 0 only when that
        // finds nothing.
        int found = editor.find(what->text(), -1, options());
        if (found < 0) found = editor.find(what->text(), 0, options());  // wrap around once
        status->setText(found < 0 ? uiText(kTextNotFound) : QString());
        return found >= 0;
    };
    QObject::connect(findNext, &QPushButton::clicked, &dialog, next);
    if (replace) {
        QObject::connect(replaceOne, &QPushButton::clicked, &dialog, [&] {
            // Replaces only when the selection equals the search text under the current case
            // option, so a first click may just find a match. The whole-word option is not checked
            // again here.
            if (editor.selectionLength() > 0 &&
                editor.selectedText().compare(what->text(), matchCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0)
                editor.setSelectedText(with->text());
            next();
        });
        QObject::connect(replaceAll, &QPushButton::clicked, &dialog, [&] {
            int count = 0;
            // Starts at position 0, then continues with -1 after each replacement, counting them
            // for the status line.
            int position = editor.find(what->text(), 0, options());
            while (position >= 0) {
                editor.setSelectedText(with->text());
                ++count;
                position = editor.find(what->text(), -1, options());
            }
            status->setText(uiText(kTextReplacementsMade).arg(count));
        });
    }
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);
    dialog.exec();
}

}  // namespace vb::editing
