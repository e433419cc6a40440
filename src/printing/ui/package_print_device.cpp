/*
 * Implements the print device over one QPrinter and one QPainter. Each document is loaded as RTF
 * into the worker editor; BeginJob adopts its page setup and opens the painter, and PrintPage
 * starts a new page for every page but the job's first. For PDF output the painter stays open
 * across jobs, later jobs begin on a new page, and Finish ends the painter and deletes the file if
 * a job was discarded or writing failed. PrintPackageToPdf wires an unattended feedback to the
 * flow and then calls Finish.
 */
#include "printing/ui/package_print_device.h"

#include <QFile>
#include <QPrinter>

#include "editing/ui/rich_text_editor.h"
#include "printing/ui/address_printer.h"
#include "printing/ui/document_print.h"

namespace vb::printing::ui {

PrinterPrintDevice::PrinterPrintDevice(editing::RichTextEditor& worker, QPrinter& printer, const CLabel& label)
    : m_worker(worker), m_printer(printer), m_label(label), m_oneFile(printer.outputFormat() == QPrinter::PdfFormat) {}

PrinterPrintDevice::~PrinterPrintDevice() {
    if (m_painter.isActive()) m_painter.end();
}

Result<int> PrinterPrintDevice::Load(std::string_view rtf) {
    const QByteArray bytes(rtf.data(), static_cast<qsizetype>(rtf.size()));
    if (!m_worker.load(bytes, editing::TextFormat::Rtf)) return Error{"the document cannot be read"};
    return m_worker.pageCount();
}

Status PrinterPrintDevice::begin(const std::string& name) {
    // Reset so that the job's first page prints on the page just begun instead of calling newPage.
    m_firstPageOfJob = true;
    if (m_oneFile && m_painter.isActive()) {
        // The next job of the file starts on a new page of its own paper.
        if (!m_printer.newPage()) return Status::failure("the printer could not start a new page");
        return {};
    }
    m_printer.setDocName(QString::fromStdString(name));
    if (!m_painter.begin(&m_printer)) return Status::failure("the printer could not start the job");
    return {};
}

Status PrinterPrintDevice::BeginJob(const std::string& name) {
    UsePaperOfDocument(m_printer, m_worker.pageSetup());
    return begin(name);
}

Status PrinterPrintDevice::PrintPage(int page) {
    if (!m_firstPageOfJob && !m_printer.newPage()) return Status::failure("the printer could not start a new page");
    m_firstPageOfJob = false;
    if (!m_worker.printPage(page, m_painter)) return Status::failure("page " + std::to_string(page) + " could not be printed");
    return {};
}

Result<std::unique_ptr<ILabelPrinter>> PrinterPrintDevice::BeginLabelJob(IAddressList& addresses,
                                                                         const std::string& name) {
    // Refuses a type with no rows or columns, or with a non-positive size, before touching the
    // printer.
    if (m_label.Rows < 1 || m_label.Columns < 1 || m_label.LabelWidth <= 0 || m_label.LabelHeight <= 0)
        return Error{"the label type \"" + m_label.Name + "\" has no labels of a size"};
    // Full page with zero margins, so label positions are measured from the paper edge.
    m_printer.setFullPage(true);
    m_printer.setPageLayout(QPageLayout(QPageSize(m_label.Paper == PaperType::A4 ? QPageSize::A4 : QPageSize::Letter),
                                        QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    if (Status begun = begin(name); !begun) return begun.error();
    // Kept in the device, not locally, because the returned printer is built over it and used
    // after this returns; a later label job replaces it.
    m_labelTarget.emplace(m_painter, &m_printer);
    return std::unique_ptr<ILabelPrinter>(std::make_unique<CAddressPrinter>(*m_labelTarget, m_label, addresses));
}

void PrinterPrintDevice::EndJob() {
    // For a PDF the painter stays open so the next job continues in the same file.
    if (!m_oneFile && m_painter.isActive()) m_painter.end();
}

void PrinterPrintDevice::AbortJob() {
    if (m_oneFile) {
        // Only marked here; Finish removes the file.
        m_discarded = true;
        return;
    }
    if (m_painter.isActive()) {
        m_printer.abort();
        m_painter.end();
    }
}

QString PrinterPrintDevice::Finish() {
    if (!m_oneFile) return {};
    // Counts as written when the painter is already inactive; otherwise the result of ending it
    // decides.
    const bool written = !m_painter.isActive() || m_painter.end();
    if (m_discarded || !written) QFile::remove(m_printer.outputFileName());
    return written ? QString() : m_printer.outputFileName() + QStringLiteral(": the PDF file could not be written");
}

PackagePrintOutcome PrintPackageToPdf(IPackageDocuments& package, const CLabel& label, const QString& path,
                                      const std::set<int>& targets, const foundation::TextTable& texts,
                                      QString* error) {
    editing::RichTextEditor worker;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    UnattendedPrintFeedback feedback;
    PrinterPrintDevice device(worker, printer, label);
    PackagePrintOutcome outcome = PackagePrintFlow(package, device, feedback, texts).Print(targets);
    // Finish runs whatever the outcome; the error text is empty when the file was written.
    const QString unwritten = device.Finish();
    if (error) *error = unwritten;
    return outcome;
}

}  // namespace vb::printing::ui
