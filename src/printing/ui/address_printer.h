// CAddressPrinter prints an address list on label sheets: each company at
// the next usable position (down each column, a new page after the last),
// its name in bold and its address below, in the largest size that fills
// the label's text box. CLabelPreviewPrinter draws the chooser's sample:
// one label at actual size. COutlinePrinter draws a whole sheet's labels
// as boxes.
#pragma once

#include <QImage>
#include <QString>

#include "printing/address_list.h"
#include "printing/font_fitter.h"
#include "printing/label_layout.h"
#include "printing/label_printer.h"
#include "printing/ui/printer_target.h"

namespace vb::printing::ui {

class CAddressPrinter final : public ILabelPrinter {
public:
    static constexpr int kTryLimit = 60;
    static constexpr double kFirstSize = 11;

    // The target's painter must be active on the job's device.
    CAddressPrinter(CPrinterTarget& device, const CLabel& label, IAddressList& addresses,
                    const QString& fontName = QStringLiteral("Arial"));

    const CLabel& Label() const override { return m_layout.Label(); }
    void PrintIt() override;
    void NextOne() override { m_addresses.NextOne(); }
    bool More() override { return m_addresses.More(); }

    // Where the last label went and its text box (for tests and the benchmark).
    LabelPosition LastPosition() const { return m_position; }
    double LastSize() const { return m_size; }
    int Pages() const { return m_positions.Pages(); }

private:
    CPrinterTarget& m_device;
    IAddressList& m_addresses;
    LabelLayout m_layout;
    LabelPositions m_positions;
    CIsFontSizeOk m_test;
    CChangeFontSize m_change;
    LabelPosition m_position;
    double m_size = kFirstSize;
};

// Prints one label's name and address into a text box, in the fitted size.
void PrintLabelText(CPrinterTarget& device, const TwipsBox& box, double points, const std::string& name,
                    const std::string& address);

// The sample label at actual size for a screen of `dpi`: white, with the
// text box as a dotted grey frame and the sample company fitted into it.
QImage DrawLabelSample(const CLabel& label, const IAddressList& addresses, double dpi,
                       const QString& fontName = QStringLiteral("Arial"));

// The whole sheet, `height` pixels high and as wide as the paper's
// proportions give: each label a grey box on white, column by column.
QImage DrawSheetOutline(const CLabel& label, int height);

// Prints a whole address list on sheets of this type into a PDF file: the
// paper of the sheet type, no margins. An error message, or empty.
QString PrintLabelsToPdf(const CLabel& label, IAddressList& addresses, const QString& path);

}  // namespace vb::printing::ui
