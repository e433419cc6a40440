/*
 * Measures and draws the print flow's text on a QPainter, taking positions and lengths in twips
 * (1440 per inch) and converting them through the device's logical DPI. m_font holds the family,
 * size and bold. Measurements come from a QFontMetricsF cache keyed by size and bold, which a
 * family change clears. NewPage and Margins need the paged device; without it they give false and
 * zero margins.
 */
#include "printing/ui/printer_target.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include "printing/word_wrap.h"

namespace vb::printing::ui {
namespace {

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

CPrinterTarget::CPrinterTarget(QPainter& painter, QPagedPaintDevice* pages)
    : m_painter(painter), m_pages(pages), m_font(QStringLiteral("Arial")),
      m_dpiX(painter.device()->logicalDpiX()), m_dpiY(painter.device()->logicalDpiY()) {
    m_font.setPointSizeF(11);
    m_font.setStyleStrategy(QFont::PreferOutline);
}

void CPrinterTarget::setFontName(const QString& name) {
    m_font.setFamily(name);
    m_metrics.clear();
}

const QFontMetricsF& CPrinterTarget::metrics(double points, bool bold) {
    // The key is the size in tenths of a point, at least 1 pt: 10.04 pt gives 100 and 10.06 pt
    // gives 101, measured as 10.1 pt.
    const std::pair<int, bool> key(static_cast<int>(std::lround(std::max(1.0, points) * 10)), bold);
    auto found = m_metrics.find(key);
    if (found == m_metrics.end()) {
        QFont font = m_font;
        font.setPointSizeF(key.first / 10.0);
        font.setBold(bold);
        found = m_metrics.emplace(key, QFontMetricsF(font, m_painter.device())).first;
    }
    return found->second;
}
void CPrinterTarget::setFontSize(double points) { m_font.setPointSizeF(std::max(1.0, points)); }
void CPrinterTarget::setBold(bool bold) { m_font.setBold(bold); }

double CPrinterTarget::toDevice(double twips) const { return twips * m_dpiY / 1440.0; }

// Converts device pixels back to twips: at 600 DPI, an advance of 300 pixels is 720 twips.
double CPrinterTarget::TextWidth(std::string_view text) { return metrics().horizontalAdvance(qt(text)) * 1440.0 / m_dpiX; }

double CPrinterTarget::TextHeight() { return metrics().height() * 1440.0 / m_dpiY; }

std::string CPrinterTarget::Wrap(std::string_view text, double width) {
    const QFontMetricsF& font = metrics();
    const double scale = 1440.0 / m_dpiX;
    return printing::Wrap(text, width, [&](std::string_view line) { return font.horizontalAdvance(qt(line)) * scale; });
}

// y is the top of the first line. Each piece between '\r' characters is drawn with its baseline
// one ascent below its line top. Every piece, even an empty one, moves CurrentY down a line, so
// "a\r\rb" takes three lines.
void CPrinterTarget::Output(std::string_view text, double y, double x) {
    m_painter.setFont(m_font);
    const double ascent = metrics().ascent();
    const double line = TextHeight();
    CurrentX = x;
    CurrentY = y;
    std::size_t start = 0;
    while (true) {
        const auto end = text.find('\r', start);
        const std::string_view piece = text.substr(start, end == std::string_view::npos ? end : end - start);
        if (!piece.empty()) {
            m_painter.drawText(QPointF(x * m_dpiX / 1440.0, toDevice(CurrentY) + ascent), qt(piece));
        }
        CurrentY += line;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

bool CPrinterTarget::NewPage() { return m_pages && m_pages->newPage(); }

UnprintableMargins CPrinterTarget::Margins() const {
    if (!m_pages) return {};
    QPageLayout layout = m_pages->pageLayout();
    layout.setUnits(QPageLayout::Point);
    const QMarginsF margins = layout.minimumMargins();
    // Minimum margins in points, at 20 twips each.
    return {margins.left() * 20, margins.top() * 20, margins.right() * 20, margins.bottom() * 20};
}

// The blank line above a label's name is measured in the name's bold.
double CPrinterTarget::LineHeight(double points) { return metrics(points, true).height() * 1440.0 / m_dpiY; }

double CPrinterTarget::WrappedHeight(std::string_view text, double width, double points, bool bold) {
    // The height is the wrapped line count times the line height for that size and weight.
    if (text.empty()) return 0;
    const QFontMetricsF& font = metrics(points, bold);
    const double scale = 1440.0 / m_dpiX;
    const auto lines = WrapLines(text, width, [&](std::string_view line) { return font.horizontalAdvance(qt(line)) * scale; });
    return static_cast<double>(lines.size()) * font.height() * 1440.0 / m_dpiY;
}

}  // namespace vb::printing::ui
