// Printing a document of the editor component: every page, one print job
// per copy (a PDF file gets all copies in one file, since each job would
// replace it), on the paper the document was laid out for — a Letter
// document prints full size on an A4 printer and the other way round.
// Progress is reported before each copy; Cancel is looked at before each
// page, and a cancelled job is discarded.
#pragma once

#include <QString>
#include <functional>

#include "editing/ui/page_layout.h"
#include "help/ui/texts.h"

class QPrinter;

namespace vb::editing {
class RichTextEditor;
}

namespace vb::printing::ui {

struct PrintFeedback {
    // before each copy: the copy (1…copies) and the percent of the run done
    std::function<void(int copy, int copies, int percent)> report;
    // Asked before each copy and each page (after pending events ran).
    std::function<bool()> cancelled;
};

enum class PrintResult { Printed, Cancelled, Failed };

struct PrintOutcome {
    PrintResult result = PrintResult::Printed;
    int jobs = 0;        // jobs ended (cancelled ones not counted)
    QString error;       // for Failed
};

// "Copy 2 of 3", as the progress window shows it.
QString CopyCaption(const help::UiTexts& uiText, int copy, int copies);

// The printer's paper becomes the document's, used from its corner.
void UsePaperOfDocument(QPrinter& printer, const editing::PageSetup& setup);

PrintOutcome PrintDocumentCopies(const editing::RichTextEditor& document, QPrinter& printer, int copies,
                                 const PrintFeedback& feedback = {});

// The same into a PDF file, through the printer's PDF output (vbprint and
// the PDF target of the print dialog).
PrintOutcome PrintDocumentToPdf(const editing::RichTextEditor& document, const QString& path, int copies = 1,
                                const PrintFeedback& feedback = {});

}  // namespace vb::printing::ui
