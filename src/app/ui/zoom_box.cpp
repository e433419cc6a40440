#include "app/ui/zoom_box.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <algorithm>

#include "app/app_texts.h"

namespace vb::app::ui {
namespace {

constexpr int kTextPageWidth = 30489, kTextFullPage = 30490;
constexpr int kPopupWidthTwips = 1600;
constexpr int kMinZoom = 10, kMaxZoom = 400;

}  // namespace

ZoomBox::ZoomBox(help::UiTexts uiText, QWidget* parent) : QComboBox(parent), m_uiText(uiText) {
    setObjectName(QStringLiteral("cboZoom"));
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    for (const char* p : {"400%", "350%", "300%", "250%", "150%", "100%", "75%", "50%"}) addItem(QString::fromLatin1(p));
    addItem(m_uiText(kTextPageWidth));
    addItem(m_uiText(kTextFullPage));
    setCurrentIndex(findText(QStringLiteral("100%")));
    setToolTip(m_uiText(kTextZoom));
    connect(this, &QComboBox::activated, this, [this](int index) { choose(itemText(index)); });
    connect(lineEdit(), &QLineEdit::returnPressed, this, [this] { choose(currentText()); });
}

void ZoomBox::showPercent(int percent) {
    const QSignalBlocker block(this);
    m_percent = percent;
    setEditText(QString::number(percent) + u'%');
}

void ZoomBox::choose(const QString& text) {
    if (text == m_uiText(kTextPageWidth) || text == m_uiText(kTextFullPage)) {
        m_fit = text == m_uiText(kTextPageWidth) ? ZoomFit::PageWidth : ZoomFit::FullPage;
        emit fitChosen(m_fit);
        return;
    }
    QString digits = text.trimmed();
    if (digits.endsWith(u'%')) digits.chop(1);
    bool ok = false;
    const int percent = digits.trimmed().toInt(&ok);
    if (!ok) {
        showPercent(m_percent);  // not a zoom: the box shows the zoom again
        return;
    }
    // A typed zoom out of range is taken as the nearest one the editor has.
    const int zoom = std::clamp(percent, kMinZoom, kMaxZoom);
    m_fit = ZoomFit::None;
    showPercent(zoom);
    emit percentChosen(zoom);
}

void ZoomBox::showPopup() {
    view()->setMinimumWidth(kPopupWidthTwips / 15);
    QComboBox::showPopup();
}

}  // namespace vb::app::ui
