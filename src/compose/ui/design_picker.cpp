#include "compose/ui/design_picker.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "editing/ui/rich_text_editor.h"
#include "help/ui/wait_cursor.h"

#include <algorithm>

namespace vb::compose::ui {
namespace {

// Item data: a grid row carries its design's index and its theme's index.
constexpr int kDesignRole = Qt::UserRole;
constexpr int kThemeRole = Qt::UserRole + 1;
constexpr int kFilledRole = Qt::UserRole + 2;

// Grid columns: a narrow one, the orientation, the style sheet (twips).
constexpr int kColumnTwips[] = {275, 1725, 2010};

const QColor kFamilyBlue(0, 0, 140);
const QColor kBandGrey(224, 224, 224);

QColor orientationColour(Orientation orientation) {
    switch (orientation) {
    case Orientation::Achievements: return QColor(0, 0, 128);
    case Orientation::SkillHeadings: return QColor(128, 0, 0);
    case Orientation::Chronological: break;
    }
    return Qt::black;
}

std::string firstWord(const std::string& name) { return name.substr(0, name.find(' ')); }

QString qText(const std::string& text) { return QString::fromStdString(text); }

void showInPreview(editing::RichTextEditor& preview, const std::string& rtf) {
    preview.load(QByteArray::fromStdString(rtf), editing::TextFormat::Rtf);
    preview.setZoom(preview.fitWidthZoom());
}

}  // namespace

// Turns the composer's events into the previews and the picker's signals.
class DesignPicker::Previews final : public IComposerEvents {
public:
    explicit Previews(DesignPicker& picker) : m_picker(picker) {}
    void startCreatingDocs(ThemeComposer&) override { emit m_picker.startCreatingDocs(); }
    void finishedCover(ThemeComposer&, const std::string& rtf) override {
        showInPreview(*m_picker.m_cover, rtf);
        emit m_picker.finishedCover(QByteArray::fromStdString(rtf));
    }
    void finishedResume(ThemeComposer&, const std::string& rtf) override {
        showInPreview(*m_picker.m_resume, rtf);
        emit m_picker.finishedResume(QByteArray::fromStdString(rtf));
    }
    void endCreatingDocs(ThemeComposer&) override { emit m_picker.endCreatingDocs(); }

private:
    DesignPicker& m_picker;
};

DesignPicker::DesignPicker(ThemeComposer& composer, const foundation::TextTable& texts, QIcon orientationPicture,
                           QIcon lookPicture, QWidget* parent)
    : QWidget(parent),
      m_composer(composer),
      m_texts(texts),
      m_orientationPicture(std::move(orientationPicture)),
      m_lookPicture(std::move(lookPicture)) {
    m_list = new QTreeWidget(this);
    m_list->setColumnCount(3);
    m_list->setHeaderHidden(true);
    m_list->setRootIsDecorated(true);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->header()->setStretchLastSection(true);
    fitColumns();
    m_message = new QLabel(this);
    m_message->setWordWrap(true);
    m_message->setMinimumHeight(2 * fontMetrics().height() + 4);
    m_cover = new editing::RichTextEditor(this);
    m_resume = new editing::RichTextEditor(this);
    for (editing::RichTextEditor* preview : {m_cover, m_resume}) {
        preview->setReadOnly(true);
        preview->setViewMode(editing::ViewMode::Page);
        preview->setMinimumWidth(220);
        // The page is zoomed to the preview's width: no sideways scrolling.
        preview->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

    auto* left = new QVBoxLayout;
    left->addWidget(m_list, 1);
    left->addWidget(m_message);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 0);
    layout->addWidget(m_cover, 3);
    layout->addWidget(m_resume, 3);

    connect(m_list, &QTreeWidget::itemExpanded, this, &DesignPicker::fillGrid);
    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item, int) { composeClicked(item); });
    // Enter on a theme picks it as a click does (a double click composes
    // again from the composer's memo).
    connect(m_list, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item, int) { composeClicked(item); });
    fillList();
}

DesignPicker::~DesignPicker() = default;

// The grid's columns at their widths in twips, widened where this screen's
// font needs more for the longest orientation or style-sheet name; the list
// is never narrower than its grid or its longest design name.
void DesignPicker::fitColumns() {
    const QFontMetrics metrics(m_list->font());
    const QFontMetrics designMetrics(designFont());
    int needed[] = {0, 0, 0};
    int designWidth = 0;
    const ThemeLists& designs = m_composer.Themes();
    for (const auto& [design, themes] : designs)
        designWidth = std::max(designWidth, designMetrics.horizontalAdvance(qText(design)));
    // Every design offers the same orientations and style sheets.
    if (!designs.empty()) {
        for (const CTheme& theme : designs.front().second) {
            needed[1] = std::max(needed[1], metrics.horizontalAdvance(" " + qText(theme.OrientationName())));
            needed[2] = std::max(needed[2], metrics.horizontalAdvance(" " + qText(theme.StyleSheet())));
        }
    }
    const double dpi = logicalDpiX();
    int total = 0;
    for (int column = 0; column < 3; ++column) {
        int pixels = std::max(static_cast<int>(kColumnTwips[column] * dpi / 1440.0 + 0.5), needed[column] + 12);
        if (column == 0) pixels += m_list->indentation();
        m_list->setColumnWidth(column, pixels);
        total += pixels;
    }
    total = std::max(total, m_list->indentation() + designWidth + 12);
    m_list->setMinimumWidth(total + m_list->verticalScrollBar()->sizeHint().width() + 2 * m_list->frameWidth());
}

QFont DesignPicker::designFont() const {
    QFont font = m_list->font();
    font.setPointSize(10);
    return font;
}

void DesignPicker::fillList() {
    m_list->setUpdatesEnabled(false);
    const QFont font = designFont();
    std::string family;
    bool blue = false;
    const ThemeLists& designs = m_composer.Themes();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<int>(designs.size()));
    for (std::size_t i = 0; i < designs.size(); ++i) {
        const std::string& name = designs[i].first;
        if (i == 0 || firstWord(name) != family) {
            family = firstWord(name);
            blue = !blue;
        }
        auto* row = new QTreeWidgetItem(QStringList{qText(name)});
        row->setFont(0, font);
        if (blue) row->setForeground(0, kFamilyBlue);
        row->setData(0, kDesignRole, static_cast<int>(i));
        row->setData(0, kFilledRole, false);
        row->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        rows.append(row);
    }
    m_list->addTopLevelItems(rows);
    for (QTreeWidgetItem* row : rows) row->setFirstColumnSpanned(true);
    m_list->setUpdatesEnabled(true);
}

bool DesignPicker::isFilled(const QTreeWidgetItem* designRow) { return designRow->data(0, kFilledRole).toBool(); }

void DesignPicker::addHeaderRow(QTreeWidgetItem* designRow) {
    auto* header = new QTreeWidgetItem(designRow, QStringList{QString(), qText(m_texts.Text(kTextEmphasis)),
                                                              qText(m_texts.Text(kTextStyle))});
    header->setIcon(1, m_orientationPicture);
    header->setIcon(2, m_lookPicture);
    const QBrush face = palette().button();
    for (int column = 0; column < 3; ++column) header->setBackground(column, face);
    header->setFlags(Qt::ItemIsEnabled);
}

void DesignPicker::fillGrid(QTreeWidgetItem* designRow) {
    if (designRow->parent() || isFilled(designRow)) return;
    m_list->setCursor(Qt::WaitCursor);
    m_list->setUpdatesEnabled(false);
    addHeaderRow(designRow);
    const int design = designRow->data(0, kDesignRole).toInt();
    const std::vector<CTheme>& themes = m_composer.Themes()[static_cast<std::size_t>(design)].second;
    QFont narrow = m_list->font();
    narrow.setPointSize(6);
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<int>(themes.size()));
    std::string sheet;
    bool grey = true;
    for (std::size_t i = 0; i < themes.size(); ++i) {
        const CTheme& theme = themes[i];
        if (i == 0 || theme.StyleSheet() != sheet) {
            sheet = theme.StyleSheet();
            grey = !grey;
        }
        auto* row = new QTreeWidgetItem(
            QStringList{QString(), " " + qText(theme.OrientationName()), " " + qText(theme.StyleSheet())});
        row->setFont(0, narrow);
        row->setForeground(1, orientationColour(theme.getOrientation()));
        for (int column = 1; column < 3; ++column) {
            row->setData(column, kDesignRole, design);
            row->setData(column, kThemeRole, static_cast<int>(i));
        }
        if (grey)
            for (int column = 0; column < 3; ++column) row->setBackground(column, kBandGrey);
        rows.append(row);
    }
    designRow->addChildren(rows);
    designRow->setData(0, kFilledRole, true);
    m_list->setUpdatesEnabled(true);
    m_list->unsetCursor();
}

const CTheme* DesignPicker::themeOf(const QTreeWidgetItem* item) const {
    if (!item || !item->parent()) return nullptr;
    const QVariant themeIndex = item->data(1, kThemeRole);
    if (!themeIndex.isValid()) return nullptr;
    const auto design = static_cast<std::size_t>(item->data(1, kDesignRole).toInt());
    const auto theme = static_cast<std::size_t>(themeIndex.toInt());
    const ThemeLists& designs = m_composer.Themes();
    if (design >= designs.size() || theme >= designs[design].second.size()) return nullptr;
    return &designs[design].second[theme];
}

void DesignPicker::composeClicked(QTreeWidgetItem* item) {
    const CTheme* theme = themeOf(item);
    if (!theme) return;
    m_message->setText(qText(m_composer.MessageText(*theme)));
    m_message->repaint();
    const help::WaitCursor wait;
    Previews previews(*this);
    if (const Status composed = m_composer.ComposeTheme(*theme, previews); !composed) {
        m_message->setText(qText(composed.message()));
        emit compositionFailed(qText(composed.message()));
    }
}

}  // namespace vb::compose::ui
