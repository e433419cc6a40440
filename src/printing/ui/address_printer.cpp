#include "printing/ui/address_printer.h"

#include "editing/ui/document_export.h"

#include <QPainter>
#include <QPdfWriter>
#include <QBuffer>
#include <cmath>

namespace vb::printing::ui {

CAddressPrinter::CAddressPrinter(CPrinterTarget& device, const CLabel& label, IAddressList& addresses,
                                 const QString& fontName)
    : m_device(device), m_addresses(addresses), m_layout(label, device.Margins()), m_positions(m_layout),
      m_test(device, kTryLimit), m_change(m_test) {
    m_device.setFontName(fontName);
}

void CAddressPrinter::PrintIt() {
    m_position = m_positions.Next();
    if (m_position.newPage) m_device.NewPage();
    const TwipsBox box = m_layout.CorrectedBox(m_position.column, m_position.row);
    const std::string name = m_addresses.CompanyName();
    const std::string address = m_addresses.CompanyAddress();
    m_test.SetBox(box.width, box.height);
    m_test.Restart(name, address);
    m_size = m_change.Fit(m_size);
    PrintLabelText(m_device, box, m_size, name, address);
}

void PrintLabelText(CPrinterTarget& device, const TwipsBox& box, double points, const std::string& name,
                    const std::string& address) {
    device.setFontSize(points);
    device.setBold(true);
    // The text starts one line below the box's top edge.
    const double y = box.top + device.TextHeight();
    device.Output(device.Wrap(name, box.width), y, box.left);
    device.setBold(false);
    if (!address.empty()) device.Output(device.Wrap(address, box.width), device.CurrentY, box.left);
}

QImage DrawLabelSample(const CLabel& label, const IAddressList& addresses, double dpi, const QString& fontName) {
    const double scale = dpi / 1440.0;
    const int border = 1;
    const QSize size(static_cast<int>(std::ceil(label.Twips(label.LabelWidth) * scale)) + 2 * border,
                     static_cast<int>(std::ceil(label.Twips(label.LabelHeight) * scale)) + 2 * border);
    QImage image(size.expandedTo(QSize(4, 4)), QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QPen(QColor(120, 120, 120), 1));
    painter.drawRect(QRect(QPoint(0, 0), image.size() - QSize(1, 1)));
    painter.translate(border, border);

    const TwipsBox box{label.Twips(label.LabelLeftMargin), label.Twips(label.LabelTopMargin),
                       label.Twips(label.LabelWidth - 2 * label.LabelLeftMargin),
                       label.Twips(label.LabelHeight - 2 * label.LabelTopMargin)};
    painter.setPen(QPen(QColor(170, 170, 170), 1, Qt::DotLine));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(box.left * scale, box.top * scale, box.width * scale, box.height * scale));

    CPrinterTarget device(painter, nullptr);
    device.setFontName(fontName);
    painter.setPen(Qt::black);
    CIsFontSizeOk test(device, 40);
    CChangeFontSize change(test);
    test.SetBox(box.width, box.height);
    test.Restart(addresses.CompanyName(), addresses.CompanyAddress());
    PrintLabelText(device, box, change.Fit(CAddressPrinter::kFirstSize), addresses.CompanyName(),
                   addresses.CompanyAddress());
    return image;
}

QImage DrawSheetOutline(const CLabel& label, int height) {
    const double ratio = label.SheetWidth() / label.SheetHeight();
    QImage image(std::max(1, static_cast<int>(std::lround(height * ratio))), std::max(1, height),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    const double unit = image.height() / label.SheetHeight();  // pixels per length unit
    painter.setPen(QPen(QColor(96, 96, 96), 1));
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));  // the paper's edge
    painter.setPen(QPen(QColor(170, 170, 170), 1));
    painter.setBrush(Qt::white);
    for (int column = 1; column <= label.Columns; ++column) {
        for (int row = 1; row <= label.Rows; ++row) {
            const double x = label.SheetLeftMargin + (label.LabelWidth + label.HorizontalGap) * (column - 1);
            const double y = label.SheetTopMargin + (label.LabelHeight + label.VerticalGap) * (row - 1);
            painter.drawRect(QRectF(x * unit, y * unit, label.LabelWidth * unit, label.LabelHeight * unit));
        }
    }
    return image;
}

QString PrintLabelsToPdf(const CLabel& label, IAddressList& addresses, const QString& path) {
    if (label.Rows < 1 || label.Columns < 1 || label.LabelWidth <= 0 || label.LabelHeight <= 0) {
        return QStringLiteral("the label type \"%1\" has no labels of a size").arg(QString::fromStdString(label.Name));
    }
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(label.Paper == PaperType::A4 ? QPageSize::A4 : QPageSize::Letter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        if (!painter.isActive()) return QStringLiteral("%1: the PDF writer cannot start").arg(path);
        CPrinterTarget device(painter, &writer);
        CAddressPrinter printer(device, label, addresses);
        for (; printer.More(); printer.NextOne()) printer.PrintIt();
    }
    if (const QString reason = editing::writeFileAtomically(path, bytes); !reason.isEmpty())
        return QStringLiteral("%1: %2").arg(path, reason);
    return {};
}

}  // namespace vb::printing::ui
