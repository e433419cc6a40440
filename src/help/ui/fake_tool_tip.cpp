#include "help/ui/fake_tool_tip.h"

#include <QMouseEvent>

namespace vb::help {
namespace {

constexpr int kTwipsPerPixel = 15;

struct TipRange {
    int from, to, text;
};

// In this order: the first range that holds x wins.
constexpr TipRange kTips[] = {
    {3840, 4125, 42010},  // Bold
    {4185, 4500, 42011},  // Italic
    {4560, 4860, 42012},  // Underline
    {5805, 6075, 42013},  // Centered
    {6150, 6480, 42014},  // Justified
    {5085, 5370, 42015},  // Right align
    {5430, 5715, 42016},  // Left align
    {6675, 6960, 42017},  // Left-aligned tab
    {7050, 7335, 42018},  // Right-aligned tab
    {7410, 7665, 42019},  // Decimal tab
    {7760, 8040, 42020},  // Centered tab
};
constexpr int kTopTwips = 45, kBottomTwips = 285, kOffsetTwips = 200;

}  // namespace

int buttonBarTipAt(int xTwips, int yTwips) {
    if (yTwips < kTopTwips || yTwips > kBottomTwips) return 0;
    for (const TipRange& range : kTips) {
        if (xTwips >= range.from && xTwips <= range.to) return range.text;
    }
    return 0;
}

CVFakeToolTip::CVFakeToolTip(UiTexts uiText, QLabel& tipBox, QWidget& buttonBar, const std::vector<QWidget*>& hideOn,
                             QWidget& form)
    : QObject(&form), m_uiText(uiText), m_tipBox(tipBox), m_buttonBar(buttonBar), m_form(form) {
    m_tipBox.hide();
    m_tipBox.setFrameShape(QFrame::Box);
    m_tipBox.setAutoFillBackground(true);
    m_tipBox.setBackgroundRole(QPalette::ToolTipBase);
    m_buttonBar.setMouseTracking(true);
    m_buttonBar.installEventFilter(this);
    for (QWidget* widget : hideOn) {
        widget->setMouseTracking(true);
        widget->installEventFilter(this);
    }
    m_form.installEventFilter(this);
}

bool CVFakeToolTip::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        if (watched == &m_buttonBar) {
            showAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        } else {
            m_tipBox.hide();
        }
    }
    return QObject::eventFilter(watched, event);
}

void CVFakeToolTip::showAt(const QPoint& pos) {
    const int text = buttonBarTipAt(pos.x() * kTwipsPerPixel, pos.y() * kTwipsPerPixel);
    if (text == 0) {
        m_tipBox.hide();
        return;
    }
    const QString tip = m_uiText(text);
    const int offset = kOffsetTwips / kTwipsPerPixel;
    m_tipBox.setText(tip);
    m_tipBox.resize(m_tipBox.fontMetrics().horizontalAdvance(tip) + offset, m_tipBox.sizeHint().height());
    m_tipBox.move(m_tipBox.parentWidget()->mapFromGlobal(m_buttonBar.mapToGlobal(pos + QPoint(offset, offset))));
    m_tipBox.raise();
    m_tipBox.show();
}

}  // namespace vb::help
