// CPrinterTarget: drawing on a page in twips — the printer, a PDF file or
// a picture — with the device's own font metrics. It measures and wraps
// text for the label fitter and prints CR-separated lines one below the
// other. The painter and the device belong to the caller.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <map>
#include <utility>
#include <string>
#include <string_view>

#include "printing/font_fitter.h"
#include "printing/label_layout.h"

class QPainter;
class QPagedPaintDevice;

namespace vb::printing::ui {

class CPrinterTarget final : public ILabelTextMeasure {
public:
    // pages: the device that can start new pages (null for a picture).
    CPrinterTarget(QPainter& painter, QPagedPaintDevice* pages);

    QPainter& painter() { return m_painter; }
    void setFontName(const QString& name);
    void setFontSize(double points);
    void setBold(bool bold);
    double fontSize() const { return m_font.pointSizeF(); }

    double CurrentX = 0;  // twips
    double CurrentY = 0;

    double TextWidth(std::string_view text);
    // Height of one line of text ("M").
    double TextHeight();
    std::string Wrap(std::string_view text, double width);
    // Prints each CR-separated line at x, one line below the other, from y;
    // leaves the current position below the last line.
    void Output(std::string_view text, double y, double x);
    // Ejects the page (printer) — false when the device cannot.
    bool NewPage();

    // The device's unprintable margins, in twips.
    UnprintableMargins Margins() const;
    double toDevice(double twips) const;

    // ILabelTextMeasure, at a given size and weight (the font is restored).
    double LineHeight(double points) override;
    double WrappedHeight(std::string_view text, double width, double points, bool bold) override;

private:
    // Metrics of the label font at a size and weight, made once (labels
    // ask for the same few sizes thousands of times).
    const QFontMetricsF& metrics(double points, bool bold);
    const QFontMetricsF& metrics() { return metrics(m_font.pointSizeF(), m_font.bold()); }

    QPainter& m_painter;
    QPagedPaintDevice* m_pages;
    QFont m_font;
    double m_dpiX, m_dpiY;
    std::map<std::pair<int, bool>, QFontMetricsF> m_metrics;  // key: tenths of a point, bold
};

}  // namespace vb::printing::ui
