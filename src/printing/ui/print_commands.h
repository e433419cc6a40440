// The print commands of the main window on the document it shows: Print
// (the print dialog, then every copy through the hidden worker editor with
// a progress window), Print preview (the preview over the window, whose
// Print button prints one copy) and Page setup (the system's page-setup
// dialog, applied to the shown document).
//
// Where a printer is needed and the system has none, the user is told and
// can still print into a PDF file. Every window the commands open can be
// replaced through the hooks below, so tests run them without a person.
#pragma once

#include "help/ui/texts.h"

#include <QObject>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <functional>

#include "printing/label.h"
#include "printing/package_print.h"
#include "printing/ui/document_print.h"
#include "printing/ui/print_dialog.h"

class QPrinter;
class QWidget;

namespace vb::editing {
class RichTextEditor;
}

namespace vb::printing::ui {

class CPreview;
class CPrintProgress;

class DocumentPrintCommands : public QObject {
    Q_OBJECT
public:
    // window: what the dialogs are centred on and the progress window
    // disables; display: the shown document; worker: the hidden editor.
    DocumentPrintCommands(help::UiTexts uiText, QWidget& window, editing::RichTextEditor& display,
                          editing::RichTextEditor& worker);

    void Print(bool packageAvailable = false);
    void PrintPreview(const QString& windowCaption);
    void PageSetup();

    // The system's printers, the default first.
    std::function<QStringList()> printers;
    // The print dialog: true with the choice filled, false when cancelled.
    std::function<bool(CPrint&, PrintChoice&, bool packageAvailable)> runPrintDialog;
    // The PDF file to print into; empty to stop.
    std::function<QString()> pdfPath;
    // A message box: title, text, error icon or not.
    std::function<void(const QString&, const QString&, bool)> message;
    // Runs the preview; true when the user chose Print.
    std::function<bool(CPreview&)> runPreview;
    // The page-setup dialog: false when cancelled.
    std::function<bool(QPageLayout&)> runPageSetup;
    // Called with the progress window once it is shown (tests press Cancel).
    std::function<void(CPrintProgress&)> progressShown;
    // The help page of the print dialog.
    QString helpFolder;

    // The package flow: the open package's documents (null when none is
    // open) and its label sheet type, set by the package's owner; called
    // once the flow ran, so the package records its print date.
    std::function<IPackageDocuments*()> openPackage;
    std::function<CLabel()> packageLabel;
    std::function<void(const PackagePrintOutcome&)> packagePrinted;
    // The OK / Cancel question before the labels; true for OK.
    std::function<bool(const QString&)> askToPrintLabels;

    // The last run's result (tests).
    const PrintOutcome& lastOutcome() const { return m_outcome; }
    const PackagePrintOutcome& lastPackageOutcome() const { return m_packageOutcome; }

private:
    bool copyToWorker();
    // The printer of the choice, or the PDF file the user names; false to stop.
    bool setUpPrinter(QPrinter& printer, const PrintChoice& choice);
    void printCopies(const PrintChoice& choice);
    void printPackage(const PrintChoice& choice);
    bool hasPrinter(const QStringList& names);

    help::UiTexts m_uiText;
    QWidget& m_window;
    editing::RichTextEditor& m_display;
    editing::RichTextEditor& m_worker;
    PrintOutcome m_outcome;
    PackagePrintOutcome m_packageOutcome;
};

}  // namespace vb::printing::ui
