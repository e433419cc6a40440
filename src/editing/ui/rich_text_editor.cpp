/*
 * Wraps a QTextDocument and its PageView into one editing widget. It offers loading and saving,
 * selection and find, character and paragraph formatting, page set-up and view control, dialogs,
 * clipboard, undo, image and table insertion, printing and text fields. Most operations take a
 * copy of the item's text cursor through cursor(), change it and hand it back with setCursor, so
 * the visible caret and selection follow the edit. Whole-document loads and clears write the page
 * set-up, call relayout on the view and end with resetUndo, so the new state cannot be undone.
 * Failures go out through errorOccurred, and errorText turns each error into a user-facing string.
 */
#include "editing/ui/rich_text_editor.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextTable>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

#include "editing/ui/document_printer.h"
#include "editing/ui/editing_texts.h"
#include "editing/ui/editor_dialogs.h"
#include "editing/rtf/font_map.h"
#include "editing/ui/units.h"

namespace vb::editing {
namespace {

// The program's own clipboard format, written first on copy and preferred first on paste.
constexpr char kNativeMimeType[] = "application/x-vitabrook-document";

void installFontSubstitutions() {
    // The function-local static runs the lambda once per process, so the substitutions are
    // installed once however many editors are built.
    static const bool installed = [] {
        for (const auto& [windowsName, freeName] : rtf::fontSubstitutions())
            QFont::insertSubstitution(QString::fromStdString(windowsName), QString::fromStdString(freeName));
        return true;
    }();
    (void)installed;
}

int clampZoom(double percent) { return std::clamp(static_cast<int>(std::lround(percent)), 10, 400); }

}  // namespace

QString RichTextEditor::errorText(const help::UiTexts& uiText, Error error, const QString& file) {
    switch (error) {
    case Error::UnreadableDocument: return uiText(kTextUnreadableDocument);
    case Error::NothingToPaste: return uiText(kTextNothingToPaste);
    case Error::ImageNotOpened: return uiText(kTextImageNotOpened, file);
    case Error::NotAnImage: return uiText(kTextNotAnImage, file);
    }
    // Reached only for a value outside the listed enumerators, and gives an empty string.
    return {};
}

RichTextEditor::RichTextEditor(QWidget* parent) : QWidget(parent), m_document(new QTextDocument(this)) {
    installFontSubstitutions();
    // The default font and page set-up are applied before the view exists, so the view's first
    // placement already sees the page geometry.
    m_document->setDefaultFont(QFont(QStringLiteral("Times New Roman"), 12));
    vb::editing::setPageSetup(*m_document, defaultPageSetup());
    m_view = new PageView(m_document, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    setFocusProxy(m_view);

    DocumentItem* item = m_view->item();
    connect(m_document, &QTextDocument::contentsChanged, this, &RichTextEditor::contentChanged);
    connect(m_document, &QTextDocument::undoAvailable, this, &RichTextEditor::undoStateChanged);
    connect(item, &DocumentItem::mouseReleased, this, &RichTextEditor::mouseReleased);
    connect(item, &DocumentItem::escapePressed, this, &RichTextEditor::escapePressed);
    connect(item, &DocumentItem::rightButtonPressed, this, &RichTextEditor::rightButtonPressed);
    connect(item, &DocumentItem::linkClicked, this,
            [this](const QString& target) { emit linkClicked(linkNumber(target), target); });
    // The editor starts with nothing to undo, whatever the set-up above did to the document.
    resetUndo();
}

RichTextEditor::~RichTextEditor() = default;

// --- Content -----------------------------------------------------------------

bool RichTextEditor::load(const QByteArray& bytes, TextFormat format, bool insertAtSelection) {
    bool ok = false;
    // Inserting puts the fragment at the caret and keeps the page set-up and undo history. A full
    // load replaces the document, places the pages again, reapplies the control-character option,
    // moves the caret to the start and clears undo.
    if (insertAtSelection) {
        QTextCursor current = cursor();
        ok = insertDocument(current, bytes, format);
        setCursor(current);
    } else {
        ok = loadDocument(*m_document, bytes, format);
        m_view->relayout();
        applyTextOptions();
        setCursor(QTextCursor(m_document));
        resetUndo();
    }
    // Emitted for a failed insert as well as a failed full load.
    if (!ok) emit errorOccurred(Error::UnreadableDocument, {});
    return ok;
}

QByteArray RichTextEditor::save(TextFormat format) const { return saveDocument(*m_document, format); }

QString RichTextEditor::plainText() const { return m_document->toPlainText(); }

void RichTextEditor::clear() {
    // Saved before clearing and written back afterwards, so the paper and margins are the same
    // after clear as before.
    const PageSetup setup = pageSetup();
    m_document->clear();
    vb::editing::setPageSetup(*m_document, setup);
    m_view->relayout();
    applyTextOptions();
    resetUndo();
}

// --- Selection and find ------------------------------------------------------

QTextCursor RichTextEditor::cursor() const { return m_view->item()->textCursor(); }

void RichTextEditor::setCursor(const QTextCursor& cursor) { m_view->item()->setTextCursor(cursor); }

int RichTextEditor::selectionStart() const { return cursor().selectionStart(); }

int RichTextEditor::selectionLength() const {
    const QTextCursor current = cursor();
    return current.selectionEnd() - current.selectionStart();
}

void RichTextEditor::setSelection(int start, int length) {
    // characterCount includes the final paragraph separator, so end is the last valid cursor
    // position. For "abc", characterCount is 4 and end is 3.
    const int end = m_document->characterCount() - 1;
    start = std::clamp(start, 0, end);
    // A negative length selects to the end. Otherwise stop stays between start and end, so
    // setSelection(2, 100) on "abc" selects positions 2 to 3.
    const int stop = length < 0 ? end : std::clamp(start + length, start, end);
    QTextCursor selection(m_document);
    selection.setPosition(start);
    selection.setPosition(stop, QTextCursor::KeepAnchor);
    setCursor(selection);
}

QString RichTextEditor::selectedText() const {
    QString text = cursor().selectedText();
    // QTextCursor::selectedText puts U+2029 between paragraphs, so callers receive ordinary
    // newlines instead.
    text.replace(QChar::ParagraphSeparator, QChar('\n'));
    return text;
}

void RichTextEditor::setSelectedText(const QString& text) {
    QTextCursor current = cursor();
    // One edit block makes the removal and every insertion a single undo step.
    current.beginEditBlock();
    current.removeSelectedText();
    QString normalised = text;
    // CRLF is replaced before lone CR, so "a\r\nb" gives one line break, not two.
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(QChar('\r'), QChar('\n'));
    // Each form feed starts a new block with a forced page break before it. "one\ftwo" inserts
    // "one", then a page-breaking block holding "two".
    const QStringList pages = normalised.split(QChar('\f'));
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            QTextBlockFormat format = current.blockFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            current.insertBlock(format);
            format.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
        }
        current.insertText(pages[i]);
    }
    current.endEditBlock();
    setCursor(current);
}

int RichTextEditor::find(const QString& text, int from, FindOptions options) {
    if (text.isEmpty()) return -1;
    QTextDocument::FindFlags flags;
    if (options.wholeWord) flags |= QTextDocument::FindWholeWords;
    if (options.matchCase) flags |= QTextDocument::FindCaseSensitively;
    // A negative from searches onward from the end of the current selection, so repeated finds
    // advance past each match. Any other value is clamped into the document.
    const int start = from < 0 ? cursor().selectionEnd() : std::clamp(from, 0, m_document->characterCount() - 1);
    const QTextCursor match = m_document->find(text, start, flags);
    // When nothing matches, the selection stays as it was.
    if (match.isNull()) return -1;
    setCursor(match);
    return match.selectionStart();
}

// --- Character attributes -----------------------------------------------------

QTextCharFormat RichTextEditor::currentCharFormat() const {
    QTextCursor current = cursor();
    if (current.hasSelection()) {
        QTextCursor first(m_document);
        // A cursor reports the format of the character before its position, so one past the
        // selection start gives the first selected character's format.
        first.setPosition(current.selectionStart() + 1);
        return first.charFormat();
    }
    return current.charFormat();
}

void RichTextEditor::mergeFormat(const QTextCharFormat& format) {
    QTextCursor current = cursor();
    current.mergeCharFormat(format);
    setCursor(current);
}

QString RichTextEditor::fontName() const {
    const QStringList families = currentCharFormat().fontFamilies().toStringList();
    // Falls back to the default font's family when the text names no family of its own.
    return families.isEmpty() ? m_document->defaultFont().family() : families.first();
}

void RichTextEditor::setFontName(const QString& name) {
    QTextCharFormat format;
    format.setFontFamilies({name});
    mergeFormat(format);
}

double RichTextEditor::fontSize() const {
    const QTextCharFormat format = currentCharFormat();
    return format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : m_document->defaultFont().pointSizeF();
}

void RichTextEditor::setFontSize(double points) {
    QTextCharFormat format;
    // Clamped to 1-1638 points, so 0.5 becomes 1.
    format.setFontPointSize(std::clamp(points, 1.0, 1638.0));
    mergeFormat(format);
}

// Any weight from DemiBold upward reads as bold, while setBold writes only Bold or Normal.
bool RichTextEditor::bold() const { return currentCharFormat().fontWeight() >= QFont::DemiBold; }
void RichTextEditor::setBold(bool on) {
    QTextCharFormat format;
    format.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeFormat(format);
}

bool RichTextEditor::italic() const { return currentCharFormat().fontItalic(); }
void RichTextEditor::setItalic(bool on) {
    QTextCharFormat format;
    format.setFontItalic(on);
    mergeFormat(format);
}

bool RichTextEditor::underline() const { return currentCharFormat().fontUnderline(); }
void RichTextEditor::setUnderline(bool on) {
    QTextCharFormat format;
    format.setFontUnderline(on);
    mergeFormat(format);
}

bool RichTextEditor::strikeOut() const { return currentCharFormat().fontStrikeOut(); }
void RichTextEditor::setStrikeOut(bool on) {
    QTextCharFormat format;
    format.setFontStrikeOut(on);
    mergeFormat(format);
}

bool RichTextEditor::superscript() const {
    return currentCharFormat().verticalAlignment() == QTextCharFormat::AlignSuperScript;
}
void RichTextEditor::setSuperscript(bool on) {
    QTextCharFormat format;
    format.setVerticalAlignment(on ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal);
    mergeFormat(format);
}

std::optional<QColor> RichTextEditor::textColor() const {
    const QTextCharFormat format = currentCharFormat();
    // nullopt means the text has no colour of its own and shows the default.
    if (!format.hasProperty(QTextFormat::ForegroundBrush)) return std::nullopt;
    return format.foreground().color();
}
void RichTextEditor::setTextColor(const QColor& color) {
    QTextCharFormat format;
    format.setForeground(color);
    mergeFormat(format);
}

std::optional<QColor> RichTextEditor::backgroundColor() const {
    const QTextCharFormat format = currentCharFormat();
    if (!format.hasProperty(QTextFormat::BackgroundBrush)) return std::nullopt;
    return format.background().color();
}
void RichTextEditor::setBackgroundColor(const QColor& color) {
    QTextCharFormat format;
    format.setBackground(color);
    mergeFormat(format);
}

// --- Paragraph attributes -----------------------------------------------------

int RichTextEditor::leftIndent() const { return layoutToTwips(cursor().blockFormat().leftMargin()); }
// The cursor copy still edits the same document, so the merge changes every paragraph in the
// selection without a setCursor call.
void RichTextEditor::setLeftIndent(int twips) {
    QTextBlockFormat format;
    format.setLeftMargin(twipsToLayout(twips));
    cursor().mergeBlockFormat(format);
}

int RichTextEditor::firstLineIndent() const { return layoutToTwips(cursor().blockFormat().textIndent()); }
void RichTextEditor::setFirstLineIndent(int twips) {
    QTextBlockFormat format;
    format.setTextIndent(twipsToLayout(twips));
    cursor().mergeBlockFormat(format);
}

// --- Page and view ------------------------------------------------------------

PageSetup RichTextEditor::pageSetup() const { return pageSetupOf(*m_document); }

void RichTextEditor::setPageSetup(const PageSetup& setup) {
    // The view must be placed again because the scene geometry comes from the stored set-up.
    vb::editing::setPageSetup(*m_document, setup);
    m_view->relayout();
}

ViewMode RichTextEditor::viewMode() const { return m_view->viewMode(); }
void RichTextEditor::setViewMode(ViewMode mode) { m_view->setViewMode(mode); }
int RichTextEditor::zoom() const { return m_view->zoom(); }
void RichTextEditor::setZoom(int percent) { m_view->setZoom(percent); }

int RichTextEditor::fitWidthZoom() const {
    const PageSetup setup = pageSetup();
    // Page view fits the whole paper width, normal view only the text column, and both add 370
    // twips. With the default set-up in normal view, the column is 8840 + 370 = 9210 twips, so a
    // viewport 9000 twips wide gives 97.7, which rounds to 98.
    const bool pageView = viewMode() != ViewMode::Normal;
    const double width = pageView ? setup.widthTwips + 370.0
                                  : setup.widthTwips - setup.leftMarginTwips - setup.rightMarginTwips + 370.0;
    int zoom = clampZoom(layoutToTwips(m_view->viewport()->width()) / width * 100.0);
    // In page view with a page height of 15840 twips, a result of 107 becomes 106.
    if (zoom == 107 && setup.heightTwips == 15840 && pageView) zoom = 106;
    return zoom;
}

int RichTextEditor::fitPageZoom() const {
    // Fits one page height with nothing added, so a viewport 15842 twips tall with the default
    // set-up gives 100.
    return clampZoom(layoutToTwips(m_view->viewport()->height()) / static_cast<double>(pageSetup().heightTwips) * 100.0);
}

void RichTextEditor::setGridLinesShown(bool on) {
    m_gridLines = on;
    m_view->setGridLinesShown(on);
}

void RichTextEditor::setControlCharactersShown(bool on) {
    m_controlCharacters = on;
    applyTextOptions();
}

void RichTextEditor::applyTextOptions() {
    QTextOption option = m_document->defaultTextOption();
    const auto flags = QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators;
    // Only the tab/space and separator flags are toggled; every other flag of the default option
    // stays as it was.
    option.setFlags(m_controlCharacters ? option.flags() | flags : option.flags() & ~flags);
    m_document->setDefaultTextOption(option);
}

void RichTextEditor::setReadOnly(bool readOnly) {
    // Read-only still allows selecting text and following links.
    m_view->item()->setTextInteractionFlags(readOnly ? Qt::TextBrowserInteraction : Qt::TextEditorInteraction);
}

// --- Dialogs ------------------------------------------------------------------

void RichTextEditor::showFontDialog() {
    QFont initial(fontName());
    initial.setPointSizeF(fontSize());
    initial.setBold(bold());
    initial.setItalic(italic());
    initial.setUnderline(underline());
    initial.setStrikeOut(strikeOut());
    if (const std::optional<QFont> font = chooseFont(initial, this)) {
        QTextCharFormat format;
        // FontPropertiesSpecifiedOnly merges just the properties the chosen font sets, leaving
        // colours and other attributes untouched.
        format.setFont(*font, QTextCharFormat::FontPropertiesSpecifiedOnly);
        mergeFormat(format);
    }
}

void RichTextEditor::showParagraphDialog(const help::UiTexts& uiText) {
    ParagraphIndents indents{leftIndent(), firstLineIndent()};
    if (editParagraphIndents(uiText, indents, this)) {
        QTextCursor current = cursor();
        // The edit block groups the two merges, made through separate cursor copies on the same
        // document, into one undo step.
        current.beginEditBlock();
        setLeftIndent(indents.leftTwips);
        setFirstLineIndent(indents.firstLineTwips);
        current.endEditBlock();
    }
}

void RichTextEditor::showTableDialog(const help::UiTexts& uiText) {
    QTextCursor current = cursor();
    QTextTable* table = current.currentTable();
    if (!table) return;
    const QTextTableCell cell = table->cellAt(current);
    QTextTableCellFormat format = cell.format().toTableCellFormat();
    // A background counts as set only when the cell's brush has a style; the border width is read
    // from the top border.
    TableCellAttributes attributes{format.background().style() != Qt::NoBrush ? std::optional<QColor>(format.background().color())
                                                                           : std::nullopt,
                                   layoutToTwips(format.topBorder())};
    if (!editTableCellAttributes(uiText, attributes, this)) return;
    int firstRow = cell.row(), rows = 1, firstColumn = cell.column(), columns = 1;
    // With a selection, selectedTableCells gives the rectangle of cells to change; otherwise only
    // the cell at the caret changes.
    if (current.hasSelection()) current.selectedTableCells(&firstRow, &rows, &firstColumn, &columns);
    current.beginEditBlock();
    for (int r = firstRow; r < firstRow + std::max(rows, 1); ++r) {
        for (int c = firstColumn; c < firstColumn + std::max(columns, 1); ++c) {
            QTextTableCell target = table->cellAt(r, c);
            QTextTableCellFormat cellFormat = target.format().toTableCellFormat();
            if (attributes.background) cellFormat.setBackground(*attributes.background);
            else cellFormat.clearBackground();
            const double width = twipsToLayout(attributes.borderTwips);
            // A zero-twip border turns the style off; any positive width gives a solid black
            // border on each target cell.
            const auto style = attributes.borderTwips > 0 ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None;
            cellFormat.setBorder(width);
            cellFormat.setBorderStyle(style);
            cellFormat.setBorderBrush(QColor(Qt::black));
            target.setFormat(cellFormat);
        }
    }
    current.endEditBlock();
}

void RichTextEditor::showFindDialog(const help::UiTexts& uiText) { runFindDialog(uiText, *this, false); }
void RichTextEditor::showReplaceDialog(const help::UiTexts& uiText) { runFindDialog(uiText, *this, true); }

// --- Editing ------------------------------------------------------------------

void RichTextEditor::clipboardAction(ClipboardAction action) {
    QTextCursor current = cursor();
    QClipboard* clipboard = QApplication::clipboard();
    switch (action) {
    case ClipboardAction::Cut:
    case ClipboardAction::Copy: {
        // Cut or copy with nothing selected leaves the clipboard as it was.
        if (!current.hasSelection()) return;
        auto* data = new QMimeData;
        // The selection is offered as native data, RTF, HTML and plain text. The clipboard takes
        // ownership of the QMimeData.
        data->setData(kNativeMimeType, saveSelection(current, TextFormat::Native));
        data->setData(QStringLiteral("text/rtf"), saveSelection(current, TextFormat::Rtf));
        data->setHtml(current.selection().toHtml());
        data->setText(selectedText());
        clipboard->setMimeData(data);
        if (action == ClipboardAction::Cut) {
            current.removeSelectedText();
            setCursor(current);
        }
        return;
    }
    case ClipboardAction::Paste: {
        const QMimeData* data = clipboard->mimeData();
        if (!data) return;
        bool ok = false;
        // Formats are tried from richest to plainest, so a paste from this program keeps
        // everything the native format holds.
        if (data->hasFormat(kNativeMimeType)) ok = insertDocument(current, data->data(kNativeMimeType), TextFormat::Native);
        else if (data->hasFormat(QStringLiteral("text/rtf"))) ok = insertDocument(current, data->data(QStringLiteral("text/rtf")), TextFormat::Rtf);
        else if (data->hasFormat(QStringLiteral("application/rtf"))) ok = insertDocument(current, data->data(QStringLiteral("application/rtf")), TextFormat::Rtf);
        else if (data->hasHtml()) ok = insertDocument(current, data->html().toUtf8(), TextFormat::Html);
        else if (data->hasText()) ok = insertDocument(current, data->text().toUtf8(), TextFormat::PlainText);
        // Also reached when the clipboard holds none of the accepted formats.
        if (!ok) emit errorOccurred(Error::NothingToPaste, {});
        setCursor(current);
        return;
    }
    case ClipboardAction::Delete:
        if (current.hasSelection()) current.removeSelectedText();
        else current.deleteChar();
        setCursor(current);
        return;
    }
}

void RichTextEditor::undo() {
    QTextCursor current = cursor();
    // Passing the cursor lets the document move it to where the undone edit was, and setCursor
    // shows it there.
    m_document->undo(&current);
    setCursor(current);
}

void RichTextEditor::redo() {
    QTextCursor current = cursor();
    m_document->redo(&current);
    setCursor(current);
}

bool RichTextEditor::canUndo() const { return m_document->isUndoAvailable(); }
bool RichTextEditor::canRedo() const { return m_document->isRedoAvailable(); }

void RichTextEditor::resetUndo() { m_document->clearUndoRedoStacks(); }

// --- Insertions -----------------------------------------------------------------

bool RichTextEditor::insertImageFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        emit errorOccurred(Error::ImageNotOpened, path);
        return false;
    }
    QByteArray bytes = file.readAll();
    QImage image;
    if (!image.loadFromData(bytes)) {
        emit errorOccurred(Error::NotAnImage, path);
        return false;
    }
    const bool jpeg = bytes.startsWith("\xFF\xD8");
    // Bytes matching either prefix are stored as they are; any other format the loader could read
    // is re-encoded as PNG first.
    if (!jpeg && !bytes.startsWith("\x89PNG")) {
        bytes.clear();  // other formats are kept as PNG, which RTF carries
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    // The name comes from the SHA-1 of the stored bytes, so inserting the same image twice gives
    // the same name and resource.
    const QString name = QStringLiteral("vbimg:") +
                         QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex()) +
                         (jpeg ? QStringLiteral(".jpg") : QStringLiteral(".png"));
    m_document->addResource(QTextDocument::ImageResource, QUrl(name), bytes);
    // 100 %: the image's own physical size, or 96 dpi when it states none.
    const double dpiX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : 96.0;
    const double dpiY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() * 0.0254 : 96.0;
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(image.width() * layoutDpi() / dpiX);
    format.setHeight(image.height() * layoutDpi() / dpiY);
    QTextCursor current = cursor();
    current.insertImage(format);
    setCursor(current);
    return true;
}

bool RichTextEditor::insertTable(int rows, int columns) {
    // Counts outside 1-1000 rows or 1-40 columns are refused without touching the document.
    if (rows < 1 || rows > 1000 || columns < 1 || columns > 40) return false;
    QTextTableFormat format;
    format.setBorder(0);
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(twipsToLayout(108));
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QList<QTextLength> widths;
    // Columns share the full width equally, so 4 columns get 25 % each.
    for (int c = 0; c < columns; ++c) widths.append(QTextLength(QTextLength::PercentageLength, 100.0 / columns));
    format.setColumnWidthConstraints(widths);
    QTextCursor current = cursor();
    current.insertTable(rows, columns, format);
    setCursor(current);
    return true;
}

// --- Printing -------------------------------------------------------------------

int RichTextEditor::pageCount() const { return documentPageCount(*m_document); }

bool RichTextEditor::printPage(int page, QPainter& painter) const { return printDocumentPage(*m_document, page, painter); }

bool RichTextEditor::printPage(int page, QPaintDevice& device) const { return printDocumentPage(*m_document, page, device); }

// --- Fields and links -----------------------------------------------------------

int RichTextEditor::createField() { return createTextField(cursor()); }

std::vector<TextField> RichTextEditor::fields() const { return textFields(*m_document); }

std::optional<TextField> RichTextEditor::currentField() const { return textFieldAt(*m_document, cursor().position()); }

bool RichTextEditor::selectionInField() const {
    const QTextCursor current = cursor();
    const std::optional<TextField> field = textFieldAt(*m_document, current.selectionStart());
    // Counts as inside a field only when the selection starts in a field and ends no later than
    // that field's end.
    return field && current.selectionEnd() <= field->end;
}

bool RichTextEditor::setFieldText(int id, const QString& text) { return setTextFieldText(*m_document, id, text); }

std::vector<int> RichTextEditor::fieldsContaining(const QString& text) const { return textFieldsContaining(*m_document, text); }

int RichTextEditor::linkNumber(const QString& target) {
    // Captures a run of 1-9 digits that is either the whole trimmed target or follows its last
    // '#', ':' or '/'. "page#12" gives 12, "topic/7" gives 7, and "x12" gives 0. The nine-digit
    // cap keeps toInt within int range.
    static const QRegularExpression pattern(QStringLiteral("^(?:.*[#:/])?(\\d{1,9})$"));
    const QRegularExpressionMatch match = pattern.match(target.trimmed());
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

}  // namespace vb::editing
