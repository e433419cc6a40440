/*
 * Wires each of the main window's document commands to an operation on the rich-text editor it was
 * given. The constructor runs the connect* groups once. Menu commands go through onAction, which
 * gives the editor the focus before running the operation; the save, external-editor and
 * restore-version commands are connected directly. Menu and toolbar twins share one handler and
 * keep their check marks in step. The format painter is an optional captured format: startPainter
 * fills it, the editor's next mouse release applies and clears it, and any key press seen by the
 * event filter clears it.
 */
#include "app/ui/document_commands.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QInputDialog>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include "app/ui/main_window.h"
#include "career/ui/date_picker.h"
#include "editing/ui/document_export.h"
#include "editing/ui/editing_texts.h"
#include "editing/ui/insert_dialogs.h"
#include "editing/ui/rich_text_editor.h"

namespace vb::app::ui {
namespace {

using C = Command;
using editing::GTxText::Bullet;
// String-table ids for the title and prompt of the word-processor command dialog.
constexpr int kTextCommandTitle = 38034, kTextCommandPrompt = 38035;

}  // namespace

DocumentCommands::DocumentCommands(help::UiTexts uiText, FMain& window, editing::RichTextEditor& editor)
    : QObject(&window),
      m_uiText(uiText),
      m_window(window),
      m_editor(editor),
      m_external(uiText, editing::CExternalEditor::systemPrompts(uiText, &window)) {
    connectEditCommands();
    connectViewCommands();
    connectInsertCommands();
    connectFormatCommands();
    connectSaveCommands();
    connectExternalEditor();
    // A right click in the editor opens showContextMenu at the global position the editor reports.
    connect(&m_editor, &editing::RichTextEditor::rightButtonPressed, this, &DocumentCommands::showContextMenu);
    // A paste or a picture that did not go in is told; a document that cannot
    // be read is reported by whoever loads it.
    connect(&m_editor, &editing::RichTextEditor::errorOccurred, this,
            [this](editing::RichTextEditor::Error error, const QString& file) {
                if (error == editing::RichTextEditor::Error::UnreadableDocument) return;
                m_window.inform(editing::RichTextEditor::errorText(m_uiText, error, file));
            });
    // While the painter holds a format, the next mouse release applies it through
    // GTxText::ApplyCharFormat and then ends the painter, which also restores the I-beam cursor;
    // with no painter the release is ignored.
    connect(&m_editor, &editing::RichTextEditor::mouseReleased, this, [this] {
        if (!m_painter) return;
        editing::GTxText::ApplyCharFormat(m_editor, *m_painter);
        endPainter();
    });
    // Both the view and its viewport are filtered, so eventFilter sees a key press whichever of
    // the two receives it.
    m_editor.view()->installEventFilter(this);
    m_editor.view()->viewport()->installEventFilter(this);
}

// Focusing the editor first makes the operation act on the editor's caret and selection even when
// a toolbar button or menu had taken the focus; the lambda keeps its own moved copy of run.
void DocumentCommands::onAction(Command command, std::function<void()> run) {
    connect(m_window.action(command), &QAction::triggered, this, [this, run = std::move(run)] {
        m_editor.setFocus();
        run();
    });
}

void DocumentCommands::connectEditCommands() {
    using editing::ClipboardAction;
    // Each pair binds a command to the clipboard action the editor performs; the action is
    // captured by value, so each handler keeps its own.
    const std::pair<Command, ClipboardAction> clipboard[] = {
        {C::Cut, ClipboardAction::Cut}, {C::Paste, ClipboardAction::Paste}, {C::EditDelete, ClipboardAction::Delete},
        {C::BtnCut, ClipboardAction::Cut}, {C::BtnCopy, ClipboardAction::Copy}, {C::BtnPaste, ClipboardAction::Paste}};
    for (const auto& [command, action] : clipboard)
        onAction(command, [this, clipboardAction = action] { m_editor.clipboardAction(clipboardAction); });
    for (const Command undo : {C::Undo, C::BtnUndo}) onAction(undo, [this] { m_editor.undo(); });
    for (const Command redo : {C::Redo, C::BtnRedo}) onAction(redo, [this] { m_editor.redo(); });
    onAction(C::Find, [this] { m_editor.showFindDialog(m_uiText); });
    onAction(C::Replace, [this] { m_editor.showReplaceDialog(m_uiText); });
    // StepFontSize's flag picks the direction: true grows the font, false shrinks it.
    onAction(C::TextBigger, [this] { editing::GTxText::StepFontSize(m_editor, true); });
    onAction(C::TextSmaller, [this] { editing::GTxText::StepFontSize(m_editor, false); });

    // The text-size button offers bigger and smaller.
    m_textSize = new QMenu(&m_window);
    m_textSize->addAction(m_window.action(C::TextBigger));
    m_textSize->addAction(m_window.action(C::TextSmaller));
    // The two size actions also become the button's menu.
    m_window.action(C::BtnChangeFont)->setMenu(m_textSize);
    // A click on the button itself triggers TextBigger, whose own onAction handler then focuses
    // the editor and grows the text.
    connect(m_window.action(C::BtnChangeFont), &QAction::triggered, this, [this] { m_window.action(C::TextBigger)->trigger(); });
    onAction(C::BtnCopyFormat, [this] { startPainter(); });
}

void DocumentCommands::connectViewCommands() {
    // setViewMode casts these numbers straight to editing::ViewMode: 0 normal, 1 page layout, 2
    // centred page.
    onAction(C::ViewNormal, [this] { setViewMode(0); });
    onAction(C::ViewPageLayout, [this] { setViewMode(1); });
    onAction(C::ViewCenteredPage, [this] { setViewMode(2); });
    // The toggle reads the editor's current state rather than an action's check mark, flips it and
    // sets both the menu and toolbar twins, so they agree whichever one was used.
    const auto toggleGrid = [this] {
        const bool on = !m_editor.gridLinesShown();
        m_editor.setGridLinesShown(on);
        m_window.action(C::ViewTableGrid)->setChecked(on);
        m_window.action(C::BtnTableGrid)->setChecked(on);
    };
    const auto toggleControl = [this] {
        const bool on = !m_editor.controlCharactersShown();
        m_editor.setControlCharactersShown(on);
        m_window.action(C::ViewControlChars)->setChecked(on);
        m_window.action(C::BtnControlChars)->setChecked(on);
    };
    for (const Command c : {C::ViewTableGrid, C::BtnTableGrid}) onAction(c, toggleGrid);
    for (const Command c : {C::ViewControlChars, C::BtnControlChars}) onAction(c, toggleControl);
    // The toolbar twins are made checkable so that setChecked in the toggles shows on them.
    m_window.action(C::BtnTableGrid)->setCheckable(true);
    m_window.action(C::BtnControlChars)->setCheckable(true);
}

// mode must be 0, 1 or 2, since it indexes items and is cast to ViewMode. The matching menu item
// is checked and the rest cleared; e.g. mode 1 checks ViewPageLayout and unchecks the other two.
// The signal lets its listener compute a fitting zoom again.
void DocumentCommands::setViewMode(int mode) {
    m_editor.setViewMode(static_cast<editing::ViewMode>(mode));
    const Command items[] = {C::ViewNormal, C::ViewPageLayout, C::ViewCenteredPage};
    for (int i = 0; i < 3; ++i) m_window.action(items[i])->setChecked(i == mode);
    emit viewModeChanged();
}

void DocumentCommands::connectInsertCommands() {
    // The picker returns 1 on acceptance; the chosen text then replaces the selection, and any
    // other result leaves the document as it was.
    const auto insertDate = [this] {
        career::ui::CDatePicker picker(m_uiText, &m_window);
        QString text;
        if (picker.getDate(text) == 1) m_editor.setSelectedText(text);
    };
    const auto insertTable = [this] {
        editing::CTable dialog(m_uiText, &m_window);
        // The size starts at 2 by 2 and is passed by reference to InsertTable; any result but 1
        // cancels the insert.
        int rows = 2, columns = 2;
        if (dialog.InsertTable(rows, columns) != 1) return;
        // The largest tables take seconds to build.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_editor.insertTable(rows, columns);
        QApplication::restoreOverrideCursor();
        // After the insert, grid lines are switched on and both grid actions checked, so the
        // toggles match the editor's new state.
        m_editor.setGridLinesShown(true);
        m_window.action(C::ViewTableGrid)->setChecked(true);
        m_window.action(C::BtnTableGrid)->setChecked(true);
    };
    const auto insertImage = [this] {
        // An empty file name inserts nothing.
        const QString file = editing::chooseImageFile(m_uiText, &m_window);
        if (!file.isEmpty()) m_editor.insertImageFile(file);
    };
    const auto pageBreak = [this] { editing::GTxText::InsertPageBreak(m_editor); };
    for (const Command c : {C::InsertDate, C::BtnDate}) onAction(c, insertDate);
    for (const Command c : {C::InsertTable, C::BtnTable}) onAction(c, insertTable);
    // Insert Object is handled as an image insert as well.
    for (const Command c : {C::InsertImage, C::InsertObject, C::BtnImage}) onAction(c, insertImage);
    for (const Command c : {C::InsertPageBreak, C::BtnPageBreak}) onAction(c, pageBreak);
    // The symbol dialog starts from the Symbol font and code 183 and, when it returns 1, hands
    // back the chosen font and code for insertion.
    onAction(C::InsertSymbol, [this] {
        editing::CSymbol dialog(m_uiText, &m_window);
        QString font = QStringLiteral("Symbol");
        int code = 183;
        if (dialog.getSymbol(font, code) == 1) editing::GTxText::InsertSymbol(m_editor, font, code);
    });

    // Each bullet command gets its own handler and is also added to the bullet button's menu.
    const std::pair<Command, Bullet> bullets[] = {{C::BulletDot, Bullet::Dot},         {C::BulletDiamond, Bullet::Diamond},
                                                  {C::BulletFourDiamonds, Bullet::FourDiamonds}, {C::BulletArrow, Bullet::Arrow},
                                                  {C::BulletPin, Bullet::Pin},         {C::BulletWedge, Bullet::Wedge}};
    m_bullets = new QMenu(&m_window);
    for (const auto& [command, kind] : bullets) {
        onAction(command, [this, bullet = kind] { editing::GTxText::InsertBullet(bullet, m_editor); });
        m_bullets->addAction(m_window.action(command));
    }
    m_window.action(C::BtnBullets)->setMenu(m_bullets);
    // Clicking the bullet button itself inserts a dot bullet by triggering BulletDot.
    connect(m_window.action(C::BtnBullets), &QAction::triggered, this, [this] { m_window.action(C::BulletDot)->trigger(); });
}

void DocumentCommands::connectFormatCommands() {
    onAction(C::Uppercase, [this] { editing::GTxText::ChangeCase(m_editor, true); });
    onAction(C::Lowercase, [this] { editing::GTxText::ChangeCase(m_editor, false); });
    onAction(C::FormatFont, [this] { m_editor.showFontDialog(); });
    onAction(C::FormatParagraph, [this] { m_editor.showParagraphDialog(m_uiText); });
    onAction(C::FormatTable, [this] { m_editor.showTableDialog(m_uiText); });
    onAction(C::TextColour, [this] {
        // The picker starts from the selection's text colour, or black when the editor reports
        // none.
        editing::CColorPicker picker(m_uiText, m_editor.textColor().value_or(QColor(Qt::black)),
                                     m_uiText(editing::kTextFontColour), &m_window);
        std::optional<QColor> colour;
        if (picker.getColor(colour) != 1) return;
        m_editor.setTextColor(colour.value_or(QColor(Qt::black)));  // "None" for text is the automatic black
    });
    onAction(C::TextBackground, [this] {
        // The background picker starts from the editor's background colour as given, and its
        // result, empty or not, is passed on unchanged to SetTextBackground.
        editing::CColorPicker picker(m_uiText, m_editor.backgroundColor(), m_uiText(editing::kTextBackColour),
                                     &m_window);
        std::optional<QColor> colour;
        if (picker.getColor(colour) == 1) editing::GTxText::SetTextBackground(m_editor, colour);
    });
}

void DocumentCommands::connectSaveCommands() {
    using editing::ExportFormat;
    // The save commands do not go through onAction, so they do not move the focus; each handler
    // captures its format by value.
    const std::pair<Command, ExportFormat> saves[] = {{C::SaveDocRtf, ExportFormat::Rtf},   {C::SaveDocHtml, ExportFormat::Html},
                                                      {C::SaveDocText, ExportFormat::Text}, {C::SaveDocPdf, ExportFormat::Pdf},
                                                      {C::SaveDocOdt, ExportFormat::Odt},   {C::SaveDocDocx, ExportFormat::Docx}};
    for (const auto& [command, format] : saves) {
        connect(m_window.action(command), &QAction::triggered, this, [this, exportFormat = format] {
            // The system save prompts are built afresh on each run, parented to the window.
            editing::SaveDocumentAs(m_uiText, m_editor, exportFormat, editing::systemSavePrompts(m_uiText, &m_window));
        });
    }
}

void DocumentCommands::connectExternalEditor() {
    connect(m_window.action(C::CallExternalEditor), &QAction::triggered, this, &DocumentCommands::callExternalEditor);
    connect(m_window.action(C::ChooseWordProcessor), &QAction::triggered, this, &DocumentCommands::askWordProcessorCommand);
    // Only a restore that succeeds disables its command; a failed one leaves it enabled.
    const auto restore = [this](editing::DocumentKind kind, Command item) {
        if (m_external.RestorePreviousVersion(m_editor, kind)) m_window.action(item)->setEnabled(false);
    };
    connect(m_window.action(C::PreviousCoverLetter), &QAction::triggered, this,
            [restore] { restore(editing::DocumentKind::CoverLetter, C::PreviousCoverLetter); });
    connect(m_window.action(C::PreviousResume), &QAction::triggered, this,
            [restore] { restore(editing::DocumentKind::Resume, C::PreviousResume); });
}

// The dialog starts from the stored command, or empty text when no getter is set. A cancel, or a
// trimmed command that splitWordProcessorCommand splits into nothing, returns empty and stores
// nothing; otherwise the trimmed command goes through the optional setter and is returned.
QString DocumentCommands::askWordProcessorCommand() {
    bool ok = false;
    const QString current = wordProcessorCommand ? wordProcessorCommand() : QString();
    const QString command = QInputDialog::getText(&m_window, m_uiText(kTextCommandTitle), m_uiText(kTextCommandPrompt),
                                                  QLineEdit::Normal, current, &ok)
                                .trimmed();
    if (!ok || editing::splitWordProcessorCommand(command).isEmpty()) return {};
    if (storeWordProcessorCommand) storeWordProcessorCommand(command);
    return command;
}

void DocumentCommands::callExternalEditor() {
    // With no usable stored command the user is asked; an empty answer stops before anything is
    // edited.
    QString command = wordProcessorCommand ? wordProcessorCommand() : QString();
    if (editing::splitWordProcessorCommand(command).isEmpty()) command = askWordProcessorCommand();
    if (command.isEmpty()) return;
    // The cover letter is edited when the window shows the cover-letter view; any other view edits
    // the resume.
    const bool coverLetter = m_window.viewState() == kCoverLetter;
    const auto kind = coverLetter ? editing::DocumentKind::CoverLetter : editing::DocumentKind::Resume;
    m_external.ExternalEdit(m_editor, kind, command, coverLetter && m_window.facts().packageType == 0);
    // The matching restore command is enabled only while the external editor can undo an edit of
    // that document kind.
    m_window.action(coverLetter ? C::PreviousCoverLetter : C::PreviousResume)->setEnabled(m_external.CanUndoExternalEdit(kind));
}

void DocumentCommands::startPainter() {
    // The format at the caret is captured now; the editor's next mouse release applies it.
    m_painter = editing::GTxText::CaptureCharFormat(m_editor);
    // The cursor is the theme's format brush, falling back to its paste icon, drawn at 24 by 24
    // with its hotspot at (2, 20).
    m_editor.view()->viewport()->setCursor(QCursor(QIcon::fromTheme(QStringLiteral("format-brush"),
                                                                     QIcon::fromTheme(QStringLiteral("edit-paste")))
                                                       .pixmap(24, 24),
                                                   2, 20));
}

// Clearing the captured format turns painterActive false and stops mouse releases from applying
// it; the viewport gets its text cursor back.
void DocumentCommands::endPainter() {
    m_painter.reset();
    m_editor.view()->viewport()->setCursor(Qt::IBeamCursor);
}

bool DocumentCommands::eventFilter(QObject* watched, QEvent* event) {
    // Any key ends the painter; Esc says so with a sound.
    if (m_painter && event->type() == QEvent::KeyPress) {
        // The beep sounds only when the window's sound setting is on.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && m_window.environment().sounds) QApplication::beep();
        endPainter();
    }
    // The key press is never swallowed: after the painter ends, it still reaches the editor.
    return QObject::eventFilter(watched, event);
}

void DocumentCommands::showContextMenu(const QPoint& globalPosition) {
    // The menu depends on the enabled state of the window's Cut and Copy actions: with both
    // disabled, a right click shows nothing.
    if (!m_window.action(C::Cut)->isEnabled() && !m_window.action(C::Copy)->isEnabled()) return;
    // The menu reuses the window's own actions, so each entry has that action's current enabled
    // state and runs its usual handler; exec blocks until the menu closes.
    QMenu menu(&m_window);
    for (const Command c : {C::Undo, C::Redo}) menu.addAction(m_window.action(c));
    menu.addSeparator();
    for (const Command c : {C::Cut, C::Copy, C::Paste, C::EditDelete}) menu.addAction(m_window.action(c));
    menu.addSeparator();
    menu.addAction(m_window.action(C::SelectAll));
    menu.addSeparator();
    for (const Command c : {C::FormatFont, C::FormatParagraph, C::TextColour, C::TextBackground}) menu.addAction(m_window.action(c));
    menu.exec(globalPosition);
}

}  // namespace vb::app::ui
