// The printer (or a PDF file) as the package print flow's device: documents
// are loaded into the hidden worker editor and printed page by page on the
// paper each was laid out for; the labels go on the sheet type's paper
// through CAddressPrinter in the font "Arial".
//
// On a printer every job is a print job of its own. A PDF file holds the
// whole run (each job would replace the file): its jobs follow one another
// in the file, and a cancelled or failed job removes the file at Finish.
#pragma once

#include <QPainter>
#include <memory>
#include <optional>

#include "foundation/text_table.h"
#include "printing/label.h"
#include "printing/package_print.h"
#include "printing/ui/printer_target.h"

class QPrinter;

namespace vb::editing {
class RichTextEditor;
}

namespace vb::printing::ui {

class PrinterPrintDevice final : public IPrintDevice {
public:
    // worker: the hidden editor the documents are loaded into; label: the
    // package's sheet type. All three outlive the device.
    PrinterPrintDevice(editing::RichTextEditor& worker, QPrinter& printer, const CLabel& label);
    ~PrinterPrintDevice() override;

    Result<int> Load(std::string_view rtf) override;
    Status BeginJob(const std::string& name) override;
    Status PrintPage(int page) override;
    Result<std::unique_ptr<ILabelPrinter>> BeginLabelJob(IAddressList& addresses, const std::string& name) override;
    void EndJob() override;
    void AbortJob() override;

    // Ends the PDF file (removed when one of its jobs was discarded, so a
    // cancelled run leaves no file); nothing for a printer. Empty, or why
    // the file could not be written.
    QString Finish();

private:
    Status begin(const std::string& name);

    editing::RichTextEditor& m_worker;
    QPrinter& m_printer;
    const CLabel& m_label;
    const bool m_oneFile;
    QPainter m_painter;
    bool m_firstPageOfJob = true;
    bool m_discarded = false;
    std::optional<CPrinterTarget> m_labelTarget;  // the labels' job draws through it
};

// The whole flow into one PDF file, without a window (vbprint, vblabels,
// the benchmark): its own hidden worker editor, no questions.
PackagePrintOutcome PrintPackageToPdf(IPackageDocuments& package, const CLabel& label, const QString& path,
                                      const std::set<int>& targets, const foundation::TextTable& texts,
                                      QString* error = nullptr);

}  // namespace vb::printing::ui
