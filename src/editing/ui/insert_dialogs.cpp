/*
 * Builds the editing dialogs from Qt widgets and fetches every visible text from uiText by number.
 * Each dialog's entry method centres it over its parent, runs exec(), and on acceptance writes the
 * results into its reference arguments and returns 1; on cancel it returns 2. CTable keeps a small
 * read-only editor as a live preview. CSymbol keeps m_chosen in step across the font list, the
 * grid, the large view and the code label. CColorPicker reads its named colours from numbered text
 * entries, and the image helpers build a filter from the formats Qt can read.
 */
#include "editing/ui/insert_dialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "editing/ui/editing_commands.h"
#include "editing/ui/editing_texts.h"
#include "editing/ui/rich_text_editor.h"
#include "foundation/cstring.h"

namespace vb::editing {
namespace {

constexpr int kTextInsert = 5015, kTextCancel = 5002, kTextOk = 5005;
constexpr int kTextTablePreview = 6510;
constexpr int kTextTableTitle = 8610, kTextRows = 8611, kTextColumns = 8612, kTextSize = 8614, kTextSample = 8615;
constexpr int kTextSymbolTitle = 8665, kTextFont = 8666, kTextCode = 8667;
constexpr int kTextFirstColour = 8310, kTextLastColour = 8367;
constexpr int kTextImageTitle = 8900, kTextAllImages = 38036;

// Cell (row, column) holds code 32 + row * 32 + column, so 7 rows of 32 cells cover codes 32 to
// 255 exactly.
constexpr int kSymbolColumns = 32, kSymbolRows = 7, kFirstSymbol = 32;
const QString kSampleSentence = QStringLiteral("The quick brown fox jumps over the lazy dog.");

// The accept button is the default, so Enter accepts; the two roles are wired to accept and
// reject, so exec() returns the matching result.
QDialogButtonBox* buttons(QDialog& dialog, const help::UiTexts& uiText, int acceptText) {
    auto* box = new QDialogButtonBox;
    QPushButton* accept = box->addButton(uiText(acceptText), QDialogButtonBox::AcceptRole);
    box->addButton(uiText(kTextCancel), QDialogButtonBox::RejectRole);
    accept->setDefault(true);
    QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return box;
}

// The range starts at 1, so a table can never have zero rows or columns.
QSpinBox* countBox(int maximum) {
    auto* box = new QSpinBox;
    box->setRange(1, maximum);
    box->setValue(2);
    box->setAccelerated(true);
    return box;
}

void centreOver(QDialog& dialog) {
    if (QWidget* parent = dialog.parentWidget()) {
        // adjustSize runs first so that width() and height() are the final size; with the parent's
        // centre at (800, 500), a 400 x 300 dialog gets its top-left corner at (600, 350). A
        // dialog without a parent is left where Qt puts it.
        dialog.adjustSize();
        const QPoint centre = parent->mapToGlobal(parent->rect().center());
        dialog.move(centre - QPoint(dialog.width() / 2, dialog.height() / 2));
    }
}

// An entry without a colour is drawn white and crossed by a diagonal line; the 27 x 15 rectangle
// keeps the outline inside the 28 x 16 pixmap.
QIcon swatch(const std::optional<QColor>& colour) {
    QPixmap picture(28, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QColor(Qt::darkGray));
    painter.setBrush(colour ? QBrush(*colour) : QBrush(Qt::white));
    painter.drawRect(0, 0, 27, 15);
    if (!colour) painter.drawLine(0, 15, 27, 0);
    return QIcon(picture);
}

// A Windows colour number (blue * 65536 + green * 256 + red).
QColor fromColourNumber(long long value) {
    // The low byte is red, so 255 gives pure red and 65536 gives pure blue.
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF), static_cast<int>((value >> 16) & 0xFF));
}

// The inverse of fromColourNumber: pure green gives 65280.
long long colourNumber(const QColor& colour) { return colour.blue() * 65536LL + colour.green() * 256LL + colour.red(); }

}  // namespace

// --- CTable -------------------------------------------------------------------

CTable::CTable(const help::UiTexts& uiText, QWidget* parent)
    : QDialog(parent), m_rows(countBox(1000)), m_columns(countBox(40)) {
    setWindowTitle(uiText(kTextTableTitle));
    auto* layout = new QVBoxLayout(this);
    auto* size = new QGroupBox(uiText(kTextSize));
    auto* form = new QFormLayout(size);
    form->addRow(uiText(kTextRows), m_rows);
    form->addRow(uiText(kTextColumns), m_columns);
    layout->addWidget(size);
    layout->addWidget(new QLabel(uiText(kTextSample)));
    m_sample = new RichTextEditor;
    m_sample->setToolTip(uiText(kTextTablePreview));
    m_sample->setReadOnly(true);
    m_sample->setGridLinesShown(true);
    m_sample->setZoom(50);
    m_sample->setFocusPolicy(Qt::NoFocus);
    m_sample->setFixedSize(300, 170);
    m_sample->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_sample->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_sample);
    layout->addWidget(buttons(*this, uiText, kTextInsert));
    connect(m_rows, &QSpinBox::valueChanged, this, &CTable::refreshSample);
    connect(m_columns, &QSpinBox::valueChanged, this, &CTable::refreshSample);
    refreshSample();
}

void CTable::refreshSample() {
    m_sample->clear();
    // The counts are clamped to kSampleRows x kSampleColumns, so choosing 1000 rows still draws
    // only 12.
    m_sample->insertTable(std::min(m_rows->value(), kSampleRows), std::min(m_columns->value(), kSampleColumns));
    m_sample->setSelection(0, 0);
}

int CTable::InsertTable(int& rows, int& columns) {
    centreOver(*this);
    if (exec() != QDialog::Accepted) return 2;
    // interpretText takes in text typed into the spin boxes but not yet confirmed, so value()
    // reports what the user sees.
    m_rows->interpretText();
    m_columns->interpretText();
    rows = m_rows->value();
    columns = m_columns->value();
    return 1;
}

// --- CSymbol ------------------------------------------------------------------

CSymbol::CSymbol(help::UiTexts uiText, QWidget* parent) : QDialog(parent), m_uiText(uiText) {
    setWindowTitle(uiText(kTextSymbolTitle));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(uiText(kTextFont)));
    m_font = new QComboBox;
    // The symbol fonts of Windows documents are offered even where they are
    // not installed: the editor shows their glyphs through Unicode.
    QStringList families = QFontDatabase::families();
    for (const char* symbolFont : {"Symbol", "Webdings", "Wingdings"}) {
        if (!families.contains(QLatin1String(symbolFont))) families << QString::fromLatin1(symbolFont);
    }
    families.sort(Qt::CaseInsensitive);
    m_font->addItems(families);
    m_font->setMaxVisibleItems(20);
    top->addWidget(m_font, 1);
    m_code = new QLabel;
    m_code->setMinimumWidth(130);
    top->addWidget(m_code);
    layout->addLayout(top);

    auto* middle = new QHBoxLayout;
    m_grid = new QTableWidget(kSymbolRows, kSymbolColumns);
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setShowGrid(true);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The selected cell keeps the normal colours and only gains a border, so its glyph stays
    // readable.
    m_grid->setStyleSheet(QStringLiteral("QTableWidget::item:selected { border: 2px solid palette(highlight); "
                                         "background: palette(base); color: palette(text); }"));
    for (int c = 0; c < kSymbolColumns; ++c) m_grid->setColumnWidth(c, 22);
    for (int r = 0; r < kSymbolRows; ++r) m_grid->setRowHeight(r, 26);
    // The fixed size fits the 32 x 7 cells exactly, so every code is visible with the scroll bars
    // turned off.
    m_grid->setFixedSize(22 * kSymbolColumns + 2, 26 * kSymbolRows + 2);
    middle->addWidget(m_grid);
    m_large = new QLabel;
    m_large->setAlignment(Qt::AlignCenter);
    m_large->setFixedSize(70, 70);
    m_large->setFrameShape(QFrame::Box);
    middle->addWidget(m_large, 0, Qt::AlignTop);
    layout->addLayout(middle);
    m_sample = new QLabel;
    m_sample->setFrameShape(QFrame::StyledPanel);
    m_sample->setMinimumHeight(30);
    layout->addWidget(m_sample);
    layout->addWidget(buttons(*this, uiText, kTextInsert));

    connect(m_font, &QComboBox::currentTextChanged, this, [this] { fillGrid(); });
    // Row and column are -1 when the grid has no current cell, and that case is ignored.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        if (row >= 0 && column >= 0) chooseCode(kFirstSymbol + row * kSymbolColumns + column);
    });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
}

void CSymbol::fillGrid() {
    const QString family = m_font->currentText();
    QFont font(family, 12);
    // Signals are blocked so that setItem does not fire currentCellChanged and move m_chosen while
    // the grid is being rebuilt.
    const QSignalBlocker block(m_grid);
    for (int i = 0; i < kSymbolRows * kSymbolColumns; ++i) {
        // Codes the font has no character for stay empty instead of showing boxes.
        const QString character = GTxText::symbolCharacter(family, kFirstSymbol + i);
        // A single control character means the font has no glyph for that code, so the cell stays
        // blank.
        const bool control = character.size() == 1 && character[0].category() == QChar::Other_Control;
        auto* cell = new QTableWidgetItem(control ? QString() : character);
        cell->setTextAlignment(Qt::AlignCenter);
        cell->setFont(font);
        m_grid->setItem(i / kSymbolColumns, i % kSymbolColumns, cell);
    }
    QString sample;
    // The sample sentence goes through the same per-character mapping as the grid, so it shows the
    // font's symbols.
    for (const QChar c : kSampleSentence) sample += GTxText::symbolCharacter(family, c.unicode());
    m_sample->setFont(QFont(family, 11));
    m_sample->setText(sample);
    // Reapplies m_chosen so that the selection, the large view and the code label follow the new
    // font.
    chooseCode(m_chosen);
}

void CSymbol::chooseCode(int code) {
    // The code is clamped to 32-255; 183 gives index 151, which is row 4 and column 23.
    m_chosen = std::clamp(code, kFirstSymbol, 255);
    const int index = m_chosen - kFirstSymbol;
    {
        // The blocker keeps setCurrentCell from emitting currentCellChanged, whose handler would
        // call chooseCode again.
        const QSignalBlocker block(m_grid);
        m_grid->setCurrentCell(index / kSymbolColumns, index % kSymbolColumns);
    }
    m_large->setFont(QFont(m_font->currentText(), 27));
    m_large->setText(GTxText::symbolCharacter(m_font->currentText(), m_chosen));
    m_code->setText(m_uiText(kTextCode) + u' ' + QString::number(m_chosen));
}

int CSymbol::getSymbol(QString& fontName, int& code) {
    const QString family = fontName.isEmpty() ? QStringLiteral("Symbol") : fontName;
    // m_chosen is set before the font is switched, because fillGrid ends by applying it.
    m_chosen = code >= kFirstSymbol && code <= 255 ? code : 183;
    // MatchFixedString matches regardless of case; a family not in the list is appended so that it
    // can still be shown.
    int index = m_font->findText(family, Qt::MatchFixedString);
    if (index < 0) {
        m_font->addItem(family);
        index = m_font->count() - 1;
    }
    // Setting the index that is already current emits no change signal, so the grid is filled
    // directly in that case.
    if (index == m_font->currentIndex()) fillGrid();
    else m_font->setCurrentIndex(index);
    centreOver(*this);
    if (exec() != QDialog::Accepted) return 2;
    fontName = m_font->currentText();
    code = m_chosen;
    return 1;
}

// --- CColorPicker -------------------------------------------------------------

std::vector<NamedColour> pickerColours(const help::UiTexts& uiText) {
    std::vector<NamedColour> colours;
    // Each entry holds a name subfield "n" and a decimal colour number in "r"; when "r" is empty
    // the entry has no colour.
    for (int number = kTextFirstColour; number <= kTextLastColour; ++number) {
        const foundation::CString entry(uiText(number).toStdString());
        const std::string value = entry.SubField("r");
        NamedColour colour{QString::fromStdString(entry.SubField("n")), std::nullopt};
        if (!value.empty()) colour.colour = fromColourNumber(std::stoll(value));
        colours.push_back(colour);
    }
    // The first entry stays in front, and the rest are sorted by name without regard to case.
    std::sort(colours.begin() + 1, colours.end(),
              [](const NamedColour& a, const NamedColour& b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
    return colours;
}

CColorPicker::CColorPicker(const help::UiTexts& uiText, const std::optional<QColor>& initial, const QString& caption,
                           QWidget* parent)
    : QDialog(parent), m_list(new QListWidget), m_colours(pickerColours(uiText)) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    m_list->setIconSize(QSize(28, 16));
    int selected = -1, white = 0;
    for (const NamedColour& entry : m_colours) {
        auto* row = new QListWidgetItem(swatch(entry.colour), entry.name, m_list);
        // The key of an entry: its colour number in hexadecimal and "k".
        row->setData(Qt::UserRole, entry.colour ? QString::number(colourNumber(*entry.colour), 16) + u'k' : QStringLiteral("k"));
        const int index = m_list->count() - 1;
        // White is remembered as the fallback selection.
        if (entry.colour && *entry.colour == QColor(Qt::white)) white = index;
        // The first match wins; an entry without a colour matches an empty initial, and colours
        // are compared through rgb().
        if (selected < 0 && entry.colour.has_value() == initial.has_value() &&
            (!initial || entry.colour->rgb() == initial->rgb()))
            selected = index;
    }
    // When initial is not found, white is selected; if the list has no white, row 0 is selected.
    m_list->setCurrentRow(selected >= 0 ? selected : white);
    m_list->setMinimumSize(230, 320);
    layout->addWidget(m_list);
    layout->addWidget(buttons(*this, uiText, kTextOk));
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

int CColorPicker::getColor(std::optional<QColor>& colour) {
    centreOver(*this);
    // No current row is treated the same as cancelling.
    if (exec() != QDialog::Accepted || m_list->currentRow() < 0) return 2;
    // The entry without a colour hands back an empty optional.
    colour = m_colours[static_cast<size_t>(m_list->currentRow())].colour;
    return 1;
}

// --- Images -------------------------------------------------------------------

QString imageFileFilter(const help::UiTexts& uiText) {
    QStringList patterns;
    // Each format name becomes a pattern, so "png" gives "*.png"; duplicates are then removed.
    for (const QByteArray& format : QImageReader::supportedImageFormats()) patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    patterns.removeDuplicates();
    return uiText(kTextAllImages) + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

QString chooseImageFile(const help::UiTexts& uiText, QWidget* parent) {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    QFileDialog dialog(parent, uiText(kTextImageTitle), pictures, imageFileFilter(uiText));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Cancelling, or accepting with no file selected, gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

}  // namespace vb::editing
