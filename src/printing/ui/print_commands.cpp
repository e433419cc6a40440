/*
 * Carries out the main window's Print, Print preview and Page setup commands, with every dialog
 * and question behind a std::function hook that the constructor fills with a real Qt window. Print
 * shows CPrint over the system's printers. It then either hands the chosen package parts to
 * PackagePrintFlow, or copies the shown document into the hidden worker editor and prints its
 * copies under a CPrintProgress window. Preview shows the worker in CPreview, and Page setup
 * converts between the editor's twip page setup and a QPageLayout.
 */
#include "printing/ui/print_commands.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QUrl>

#include "editing/ui/rich_text_editor.h"
#include "printing/ui/package_print_device.h"
#include "printing/ui/preview.h"
#include "printing/ui/print_progress.h"

namespace vb::printing::ui {
namespace {

constexpr int kTextProgram = 8700, kTextPrintError = 7001, kTextPrinterProblem = 7002, kTextPrinterTitle = 7003,
              kTextPreview = 8600, kTextSavePdf = 39022, kTextPdfFiles = 39023;

// Converts a Qt layout to the editor's twips. One inch is 25.4 mm and 1440 twips, so 210 mm of
// paper becomes 210 * 1440 / 25.4 = 11905.5, rounded to 11906.
editing::PageSetup setupOf(const QPageLayout& layout) {
    // Millimetres give the paper exactly (points are whole numbers).
    const QRectF full = layout.fullRect(QPageLayout::Millimeter);
    // Margins are read in points, at 20 twips each, so a 72 pt margin gives 1440 twips.
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    editing::PageSetup setup;
    setup.widthTwips = static_cast<int>(std::lround(full.width() * 1440 / 25.4));
    setup.heightTwips = static_cast<int>(std::lround(full.height() * 1440 / 25.4));
    setup.leftMarginTwips = static_cast<int>(std::lround(margins.left() * 20));
    setup.rightMarginTwips = static_cast<int>(std::lround(margins.right() * 20));
    setup.topMarginTwips = static_cast<int>(std::lround(margins.top() * 20));
    setup.bottomMarginTwips = static_cast<int>(std::lround(margins.bottom() * 20));
    return setup;
}

// Twips become points at 20 per point. A sheet wider than tall is given to QPageSize upright and
// marked Landscape, so 16838 x 11906 twips (841.9 x 595.3 pt) becomes a 595.3 x 841.9 pt size in
// landscape. A square sheet stays portrait, and FuzzyMatch lets a near-standard size take that
// paper.
QPageLayout layoutOf(const editing::PageSetup& setup) {
    const QSizeF points(setup.widthTwips / 20.0, setup.heightTwips / 20.0);
    const bool landscape = points.width() > points.height();
    return QPageLayout(QPageSize(landscape ? points.transposed() : points, QPageSize::Point, QString(),
                                 QPageSize::FuzzyMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(setup.leftMarginTwips / 20.0, setup.topMarginTwips / 20.0,
                                 setup.rightMarginTwips / 20.0, setup.bottomMarginTwips / 20.0),
                       QPageLayout::Point);
}

}  // namespace

DocumentPrintCommands::DocumentPrintCommands(help::UiTexts uiText, QWidget& window, editing::RichTextEditor& display,
                                             editing::RichTextEditor& worker)
    : QObject(&window), m_uiText(uiText), m_window(window), m_display(display), m_worker(worker) {
    // Moves the default printer to the front. removeAll counts its entries, and only when there
    // was at least one is it put back once at index 0; otherwise the list stays as given.
    printers = [] {
        QStringList names = QPrinterInfo::availablePrinterNames();
        const QString standard = QPrinterInfo::defaultPrinterName();
        if (names.removeAll(standard) > 0) names.prepend(standard);
        return names;
    };
    runPrintDialog = [](CPrint& dialog, PrintChoice& choice, bool packageAvailable) {
        return dialog.getPrintingTargets(choice, packageAvailable, true) == 1;
    };
    pdfPath = [this] {
        return QFileDialog::getSaveFileName(&m_window, m_uiText(kTextSavePdf), QDir::homePath(),
                                            m_uiText(kTextPdfFiles));
    };
    message = [this](const QString& title, const QString& text, bool error) {
        QMessageBox box(error ? QMessageBox::Critical : QMessageBox::Information, title, text, QMessageBox::Ok,
                        &m_window);
        box.exec();
    };
    runPreview = [](CPreview& preview) { return preview.PrintPreview(); };
    askToPrintLabels = [this](const QString& question) {
        return QMessageBox::information(&m_window, m_uiText(kTextProgram), question,
                                        QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    };
    runPageSetup = [this](QPageLayout& layout) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageLayout(layout);
        QPageSetupDialog dialog(&printer, &m_window);
        // The temporary printer carries the layout into the dialog and back out, so layout is only
        // overwritten on acceptance.
        if (dialog.exec() != QDialog::Accepted) return false;
        layout = printer.pageLayout();
        return true;
    };
}

// Only the first name is checked, which is where printers() puts the default; with none, the error
// box is shown and the result is false.
bool DocumentPrintCommands::hasPrinter(const QStringList& names) {
    if (!names.isEmpty() && !names.front().isEmpty()) return true;
    message(m_uiText(kTextPrinterTitle), m_uiText(kTextPrinterProblem) + QStringLiteral("\n\n"), true);
    return false;
}

// Hands the shown document and its page setup to the worker in the native format. A document that
// is blank after trimming is reported in an information box and stops the run.
bool DocumentPrintCommands::copyToWorker() {
    m_worker.load(m_display.save(editing::TextFormat::Native), editing::TextFormat::Native);
    m_worker.setPageSetup(m_display.pageSetup());
    if (!m_worker.plainText().trimmed().isEmpty()) return true;
    message(m_uiText(kTextProgram), m_uiText(kTextPrintError), false);
    return false;
}

void DocumentPrintCommands::Print(bool packageAvailable) {
    const QStringList names = printers();
    // The result is not used here: the warning is shown, but the dialog still opens, since its PDF
    // entry needs no printer.
    hasPrinter(names);
    CPrint dialog(m_uiText, names, &m_window);
    dialog.showHelp = [this] {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QDir(helpFolder).filePath(QStringLiteral("CPrint.html"))));
    };
    dialog.adjustSize();
    // adjustSize runs first so the dialog's rect has its final size; subtracting its centre from
    // the display's screen centre centres it over the document.
    dialog.move(m_display.mapToGlobal(m_display.rect().center()) - dialog.rect().center());
    PrintChoice choice;
    if (!runPrintDialog(dialog, choice, packageAvailable)) return;
    // CPrint puts kCurrentDocument into the targets only for the current-document choice, so any
    // other set goes to the package flow.
    if (!choice.targets.count(kCurrentDocument)) {
        printPackage(choice);
        return;
    }
    if (!copyToWorker()) return;
    printCopies(choice);
}

bool DocumentPrintCommands::setUpPrinter(QPrinter& printer, const PrintChoice& choice) {
    if (!choice.printer.isEmpty()) {
        printer.setPrinterName(choice.printer);
        return true;
    }
    const QString path = pdfPath();
    if (path.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return true;
}

void DocumentPrintCommands::printCopies(const PrintChoice& choice) {
    QPrinter printer(QPrinter::HighResolution);
    if (!setUpPrinter(printer, choice)) return;
    bool cancel = false;
    CPrintProgress progress(m_uiText, &m_window);
    // Cancel only sets a local flag, which PrintDocumentCopies reads through feedback.cancelled.
    // It is connected before progressShown, so a Cancel pressed by that hook is not lost.
    connect(&progress, &CPrintProgress::OnCancelPrint, &progress, [&cancel] { cancel = true; });
    if (progressShown) progressShown(progress);
    PrintFeedback feedback;
    feedback.report = [this, &progress](int copy, int copies, int percent) {
        progress.StartPrintingNewDoc(CopyCaption(m_uiText, copy, copies), percent);
    };
    feedback.cancelled = [&cancel] { return cancel; };
    m_outcome = PrintDocumentCopies(m_worker, printer, choice.copies, feedback);
    // FinishedPrinting re-enables the main window, which is then activated again. Only a Failed
    // outcome is reported, with its error text on a new line.
    progress.FinishedPrinting();
    m_window.activateWindow();
    if (m_outcome.result == PrintResult::Failed) {
        message(m_uiText(kTextProgram), m_uiText(kTextPrintError) + u'\n' + m_outcome.error, true);
    }
}

void DocumentPrintCommands::printPackage(const PrintChoice& choice) {
    // Without an openPackage hook or an open package, nothing happens; without packageLabel, a
    // default CLabel is used.
    IPackageDocuments* package = openPackage ? openPackage() : nullptr;
    if (!package) return;
    QPrinter printer(QPrinter::HighResolution);
    if (!setUpPrinter(printer, choice)) return;
    const CLabel label = packageLabel ? packageLabel() : CLabel{};
    CPrintProgress progress(m_uiText, &m_window);
    WindowPrintFeedback feedback(progress);
    feedback.ask = [this](const QString& question) { return askToPrintLabels(question); };
    feedback.showError = [this](const QString& text) { message(m_uiText(kTextProgram), text, false); };
    // progressShown runs after WindowPrintFeedback is built, because the feedback connects to the
    // Cancel signal in its constructor.
    if (progressShown) progressShown(progress);
    PrinterPrintDevice device(m_worker, printer, label);
    m_packageOutcome = PackagePrintFlow(*package, device, feedback, m_uiText.table()).Print(choice.targets);
    // Finish returns the text that could not be written; packagePrinted still gets the outcome
    // whether or not that text is empty.
    const QString unwritten = device.Finish();
    progress.FinishedPrinting();
    m_window.activateWindow();
    if (!unwritten.isEmpty()) message(m_uiText(kTextProgram), m_uiText(kTextPrintError) + u'\n' + unwritten, true);
    if (packagePrinted) packagePrinted(m_packageOutcome);
}

void DocumentPrintCommands::PrintPreview(const QString& windowCaption) {
    // The preview shows the worker loaded through RTF; if the user picks Print, copyToWorker
    // reloads it in the native format first.
    m_worker.load(m_display.save(editing::TextFormat::Rtf), editing::TextFormat::Rtf);
    m_worker.setPageSetup(m_display.pageSetup());
    CPreview preview(m_uiText, CPreview::kWithPrint,
                     windowCaption + QStringLiteral(" ( ") + m_uiText(kTextPreview) + QStringLiteral(" )"), m_worker,
                     &m_window);
    preview.setGeometry(m_window.geometry());
    if (!runPreview(preview)) return;
    if (!copyToWorker()) return;
    PrintChoice choice;
    choice.targets = {kCurrentDocument};
    const QStringList names = printers();
    // With no printer, the error box is shown and choice.printer stays empty, so setUpPrinter asks
    // for a PDF file; copies stay at the default 1.
    if (hasPrinter(names)) choice.printer = names.front();
    printCopies(choice);
}

void DocumentPrintCommands::PageSetup() {
    // The shown document's setup is only replaced when the dialog is accepted.
    QPageLayout layout = layoutOf(m_display.pageSetup());
    if (!runPageSetup(layout)) return;
    m_display.setPageSetup(setupOf(layout));
}

}  // namespace vb::printing::ui
