#include "app/ui/tip_dialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include "app/setting_change.h"
#include "foundation/resources.h"

namespace vb::app::ui {
namespace {

constexpr int kTextCaption = 42100, kTextShowOnStartup = 42101, kTextNextTip = 42102, kTextOk = 42103;
constexpr int kTextStopShowing = 42104, kTextStartShowing = 42105, kTextDidYouKnow = 42106, kTextNoTips = 42107;

QPixmap bulbPicture(int size) {
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    if (const auto svg = resources::find("images/tip.svg")) {
        QSvgRenderer renderer(QByteArray(svg->data(), static_cast<qsizetype>(svg->size())));
        QPainter painter(&picture);
        renderer.render(&painter);
    }
    return picture;
}

// The rendered tip as the label shows it: the format's CR LF line breaks
// as paragraphs, the blank lines around the text dropped.
QString displayText(const std::string& rendered) {
    QString text = QString::fromStdString(rendered);
    text.remove(u'\r');
    return text.trimmed();
}

}  // namespace

CTip::CTip(help::UiTexts uiText, TipBook& book, AppSettings& settings, QWidget* parent)
    : QDialog(parent), m_uiText(uiText), m_book(book), m_settings(settings) {
    setObjectName(QStringLiteral("CTip"));
    setWindowTitle(m_uiText(kTextCaption));

    auto* page = new QFrame(this);
    page->setObjectName(QStringLiteral("tipPage"));
    page->setStyleSheet(QStringLiteral("#tipPage { background: #fffdf3; border: 1px solid #e3d9b0; }"));
    auto* pageLayout = new QHBoxLayout(page);
    pageLayout->setContentsMargins(16, 16, 16, 16);
    pageLayout->setSpacing(16);
    auto* bulb = new QLabel(page);
    bulb->setPixmap(bulbPicture(72));
    bulb->setAlignment(Qt::AlignTop);
    pageLayout->addWidget(bulb);

    auto* column = new QVBoxLayout;
    auto* heading = new QLabel(m_uiText(kTextDidYouKnow), page);
    QFont headingFont = heading->font();
    headingFont.setPointSize(14);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    column->addWidget(heading);
    m_tip = new QLabel(page);
    m_tip->setObjectName(QStringLiteral("lblTip"));
    QFont tipFont = m_tip->font();
    tipFont.setPointSize(10);
    tipFont.setBold(true);
    m_tip->setFont(tipFont);
    m_tip->setTextFormat(Qt::PlainText);
    m_tip->setWordWrap(true);
    m_tip->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_tip->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_tip->setMinimumSize(380, 150);
    column->addWidget(m_tip, 1);
    pageLayout->addLayout(column, 1);

    m_showOnStartup = new QCheckBox(m_uiText(kTextShowOnStartup), this);
    m_showOnStartup->setObjectName(QStringLiteral("chkShowTips"));
    m_showOnStartup->setChecked(true);
    m_nextButton = new QPushButton(m_uiText(kTextNextTip), this);
    m_nextButton->setObjectName(QStringLiteral("cmdNext"));
    auto* ok = new QPushButton(m_uiText(kTextOk), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_showOnStartup);
    buttons->addStretch();
    buttons->addWidget(m_nextButton);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(page, 1);
    layout->addLayout(buttons);

    connect(m_nextButton, &QPushButton::clicked, this, &CTip::showNextTip);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_showOnStartup, &QCheckBox::toggled, this, &CTip::updateCheckTip);
    updateCheckTip();

    m_next = m_settings.Number("ordUltTruco");
    showTip(m_next);
}

void CTip::showNextTip() { showTip(m_next); }

void CTip::showTip(int number) {
    const auto shown = m_book.Show(number);
    if (!shown) {
        m_tip->setText(m_uiText(kTextNoTips));
        m_nextButton->setEnabled(false);
        return;
    }
    m_tip->setText(displayText(shown->text));
    m_next = shown->number + 1;
}

void CTip::updateCheckTip() {
    m_showOnStartup->setToolTip(m_uiText(m_showOnStartup->isChecked() ? kTextStopShowing : kTextStartShowing));
}

void CTip::done(int result) {
    if (!m_stored) {
        m_stored = true;
        ChangeSetting(m_settings, "fTrucos", std::int32_t{m_showOnStartup->isChecked() ? 1 : 0});
        ChangeSetting(m_settings, "ordUltTruco", std::int32_t{m_next});
    }
    QDialog::done(result);
}

}  // namespace vb::app::ui
