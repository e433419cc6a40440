#include "printing/ui/document_print.h"

#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <cmath>

#include "editing/ui/rich_text_editor.h"

namespace vb::printing::ui {
namespace {

constexpr int kTextCopy = 8723, kTextOf = 8721;

bool cancelled(const PrintFeedback& feedback) {
    QCoreApplication::processEvents();
    return feedback.cancelled && feedback.cancelled();
}

// Prints the pages of one copy on an active painter; false when cancelled.
bool printPages(const editing::RichTextEditor& document, QPrinter& printer, QPainter& painter,
                const PrintFeedback& feedback, bool firstPageOfJob) {
    const int pages = document.pageCount();
    for (int page = 1; page <= pages; ++page) {
        if (cancelled(feedback)) return false;
        if (!(firstPageOfJob && page == 1)) printer.newPage();
        document.printPage(page, painter);
    }
    return true;
}

}  // namespace

QString CopyCaption(const help::UiTexts& uiText, int copy, int copies) {
    return uiText(kTextCopy) + QString::number(copy) + uiText(kTextOf) + QString::number(copies);
}

void UsePaperOfDocument(QPrinter& printer, const editing::PageSetup& setup) {
    const QSizeF points(setup.widthTwips / 20.0, setup.heightTwips / 20.0);
    const bool landscape = points.width() > points.height();
    const QPageSize paper(landscape ? points.transposed() : points, QPageSize::Point, QString(), QPageSize::FuzzyMatch);
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(paper, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0)));
}

PrintOutcome PrintDocumentCopies(const editing::RichTextEditor& document, QPrinter& printer, int copies,
                                 const PrintFeedback& feedback) {
    PrintOutcome outcome;
    UsePaperOfDocument(printer, document.pageSetup());
    const bool oneFile = printer.outputFormat() == QPrinter::PdfFormat;
    const int step = static_cast<int>(std::lround(100.0 / std::max(1, copies)));
    int percent = 0;
    QPainter painter;
    for (int copy = 1; copy <= copies; ++copy) {
        if (cancelled(feedback)) {
            outcome.result = PrintResult::Cancelled;
            break;
        }
        percent += step;
        if (feedback.report) {
            feedback.report(copy, copies, percent);
        }
        const bool newJob = !oneFile || copy == 1;
        if (newJob && !painter.begin(&printer)) {
            outcome.result = PrintResult::Failed;
            outcome.error = QStringLiteral("The printer could not start the job.");
            return outcome;
        }
        if (!printPages(document, printer, painter, feedback, newJob)) {
            outcome.result = PrintResult::Cancelled;
            break;
        }
        if (!oneFile) {
            painter.end();
            ++outcome.jobs;
        }
    }
    if (outcome.result == PrintResult::Cancelled) {
        if (painter.isActive()) {
            printer.abort();
            painter.end();
        }
        if (oneFile) QFile::remove(printer.outputFileName());
        return outcome;
    }
    if (oneFile && painter.isActive()) {
        painter.end();
        outcome.jobs = 1;
    }
    return outcome;
}

PrintOutcome PrintDocumentToPdf(const editing::RichTextEditor& document, const QString& path, int copies,
                                const PrintFeedback& feedback) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return PrintDocumentCopies(document, printer, copies, feedback);
}

}  // namespace vb::printing::ui
