/*
 * Builds a chooser over a CLabels collection: a combo box of the collection's list lines, the
 * chosen type's description, a rendered sample with an offset shadow, and a button that adds a
 * type. Combo positions are zero-based and the collection's positions one-based, so each crossing
 * between them adds or subtracts one. Refresh refills the combo with its signals blocked, then
 * calls choose once. choose makes the type current in the collection, redraws the description and
 * sample, and emits OnLabelChanged. The button runs the replaceable newLabelDialog through
 * CLabels::NewLabel and refreshes only when that returns true.
 */
#include "printing/ui/labels_display.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QGuiApplication>
#include <QVBoxLayout>

#include "printing/ui/address_printer.h"
#include "printing/ui/new_label_dialog.h"

namespace vb::printing::ui {
namespace {

constexpr int kTextNewType = 8030, kTextSampleTitle = 8031, kTipDescription = 6800, kTipList = 6801,
              kTipNewType = 6802, kTipSample = 6803;
constexpr int kShadowOffset = 4;  // 60 twips on a 96-dpi screen

// Uses the primary screen while the widget is not yet on one, and 96 dpi when there is no screen
// at all, so a sample can still be drawn.
double screenDpi(const QWidget* widget) {
    const QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

}  // namespace

CVLabelsDisplay::CVLabelsDisplay(help::UiTexts uiText, CLabels& labels, const IAddressList& addresses, QWidget* parent)
    : QWidget(parent), m_uiText(uiText), m_labels(labels), m_addresses(&addresses) {
    m_list = new QComboBox(this);
    m_list->setObjectName(QStringLiteral("cboLabels"));
    m_list->setToolTip(m_uiText(kTipList));
    m_description = new QLabel(this);
    m_description->setToolTip(m_uiText(kTipDescription));
    m_description->setWordWrap(true);
    m_description->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_newType = new QPushButton(m_uiText(kTextNewType), this);
    m_newType->setToolTip(m_uiText(kTipNewType));
    m_sampleTitle = new QLabel(m_uiText(kTextSampleTitle), this);
    m_sampleTitle->setToolTip(m_uiText(kTipSample));

    // The sample and its shadow share one cell; the shadow sits 60 twips lower right.
    auto* stage = new QWidget(this);
    m_shadow = new QLabel(stage);
    m_shadow->setStyleSheet(QStringLiteral("background: #707070;"));
    m_sample = new QLabel(stage);
    m_sample->setToolTip(m_uiText(kTipSample));
    // The shadow was created first in the same stage, so raising the sample keeps it on top where
    // the two overlap.
    m_sample->raise();

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_list, 0, 0);
    layout->addWidget(m_newType, 0, 1);
    layout->addWidget(m_description, 1, 0, 1, 2);
    layout->addWidget(m_sampleTitle, 2, 0, 1, 2);
    layout->addWidget(stage, 3, 0, 1, 2);
    // Row 4 holds no widget and takes all spare height, which keeps the rows above packed at the
    // top.
    layout->setRowStretch(4, 1);
    layout->setColumnStretch(0, 1);

    // Default dialog: millimetres when the locale's measurement system is metric. Only a return of
    // 1 (OK accepted) yields a type; Cancel gives nullopt. Help reaches openHelpPage only if the
    // owner set it.
    newLabelDialog = [this]() -> std::optional<CLabel> {
        CNewLabel dialog(m_uiText, QLocale().measurementSystem() == QLocale::MetricSystem, this);
        dialog.showHelp = [this] {
            if (openHelpPage) openHelpPage(QStringLiteral("CNewLabel.html"));
        };
        CLabel label;
        if (dialog.getNewLabel(label) != 1) return std::nullopt;
        return label;
    };
    connect(m_newType, &QPushButton::clicked, this, [this] {
        if (m_labels.NewLabel(newLabelDialog)) Refresh();
    });
    connect(m_list, &QComboBox::currentIndexChanged, this, &CVLabelsDisplay::choose);
    Refresh();
}

// Example: combo index 2 gives id 3; an empty combo (index -1) gives 1.
int CVLabelsDisplay::SelectedLabelId() const { return m_list->currentIndex() >= 0 ? m_list->currentIndex() + 1 : 1; }

void CVLabelsDisplay::SetSelectedLabelId(int id) {
    // Ids outside 1..count are ignored. A changed index fires currentIndexChanged, which runs
    // choose.
    if (id > 0 && id <= m_list->count()) m_list->setCurrentIndex(id - 1);
}

void CVLabelsDisplay::SetAddressList(const IAddressList& addresses) {
    m_addresses = &addresses;
    // Redraws the sample with the new addresses and leaves the selection as it is.
    choose(m_list->currentIndex());
}

void CVLabelsDisplay::Refresh() {
    const foundation::TextTable& texts = m_uiText.table();
    {
        // Blocks the signals so clear and each addItem do not run choose once per change. If
        // CurrentIndex() is 0, the combo is set to -1 and nothing is chosen.
        const QSignalBlocker quiet(m_list);
        m_list->clear();
        for (const std::string& line : m_labels.ListLines(texts)) m_list->addItem(QString::fromStdString(line));
        m_list->setCurrentIndex(m_labels.CurrentIndex() - 1);
    }
    // Called explicitly because the signals were blocked, and so that it also runs when the index
    // did not change.
    choose(m_list->currentIndex());
}

void CVLabelsDisplay::choose(int index) {
    const foundation::TextTable& texts = m_uiText.table();
    // Turns painting off while several widgets change, so the intermediate states are never drawn.
    setUpdatesEnabled(false);
    // When nothing is chosen (index -1), this passes 0.
    m_labels.SetCurrentLabel(index + 1);
    const CLabel* label = index >= 0 ? m_labels.Current() : nullptr;
    m_newType->setEnabled(m_labels.Count() > 0);
    if (label) {
        // Turns the CRLF line breaks of Info into plain newlines for the label.
        m_description->setText(QString::fromStdString(label->Info(texts)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        const QImage sample = DrawLabelSample(*label, *m_addresses, screenDpi(this));
        m_sample->setPixmap(QPixmap::fromImage(sample));
        m_sample->setGeometry(0, 0, sample.width(), sample.height());
        m_shadow->setGeometry(kShadowOffset, kShadowOffset, sample.width(), sample.height());
        // The stage grows by the offset so the shadow is not clipped. Example: a 300×120 sample
        // needs at least 304×124.
        m_sample->parentWidget()->setMinimumSize(sample.width() + kShadowOffset, sample.height() + kShadowOffset);
    } else {
        m_description->clear();
        m_sample->clear();
    }
    m_shadow->setVisible(label != nullptr);
    setUpdatesEnabled(true);
    update();
    emit OnLabelChanged(this);
}

}  // namespace vb::printing::ui
