#include "wizard/ui/decoration_strip.h"

#include <QPainter>
#include <QSvgRenderer>

#include "foundation/resources.h"
#include "wizard/ui/wizard.h"

namespace vb::wizard {
namespace {

constexpr int kIconLeft = 90, kIconTop = 300, kIconSize = 510;  // twips

}  // namespace

DecorationStrip::DecorationStrip(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(false);
}

void DecorationStrip::setText(const QString& text) {
    m_text = text;
    update();
}

void DecorationStrip::setIcon(int number) {
    m_icon = QPixmap();
    if (number == 0) return;
    const std::string name = "images/icon-" + std::to_string(number) + ".svg";
    const auto bytes = vb::resources::find(name);
    if (!bytes) return;
    QSvgRenderer renderer(QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size())));
    const int side = twipsToPixels(kIconSize);
    m_icon = QPixmap(side, side);
    m_icon.fill(Qt::transparent);
    QPainter painter(&m_icon);
    renderer.render(&painter);
    update();
}

void DecorationStrip::setBaseline(int y) {
    m_baseline = y;
    update();
}

void DecorationStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button).darker(130));
    if (!m_icon.isNull()) painter.drawPixmap(twipsToPixels(kIconLeft), twipsToPixels(kIconTop), m_icon);
    if (m_text.isEmpty()) return;

    QFont font(QStringLiteral("Arial"));
    font.setPointSize(22);  // large, yet a long title fits the strip of the smallest page
    font.setWeight(QFont::ExtraBold);
    painter.setFont(font);
    const int ascent = QFontMetrics(font).ascent();
    const auto drawAt = [&](int leftTwips, int baselineY, const QColor& colour) {
        painter.save();
        painter.translate(twipsToPixels(leftTwips), baselineY);
        painter.rotate(-90);  // reading upwards; the glyphs' tops face the left edge
        painter.setPen(colour);
        painter.drawText(0, ascent, m_text);
        painter.restore();
    };
    drawAt(195, m_baseline + twipsToPixels(30), palette().color(QPalette::Shadow));
    drawAt(145, m_baseline, palette().color(QPalette::Light));
}

}  // namespace vb::wizard
