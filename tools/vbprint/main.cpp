// vbprint DOCUMENT.rtf -o OUT.pdf | --printer NAME — prints a document as
// the program's print command does (every page, on the document's own
// paper) into a PDF file or on a printer of the system, without a window.
#include "foundation/tool_entry.h"
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <cstdio>

#include "editing/rich_text_editor.h"
#include "printing/ui/document_print.h"

namespace {

int fail(const QString& message) {
    std::fprintf(stderr, "vbprint: %s\n", qPrintable(message));
    return 1;
}

int usage() {
    std::fprintf(stderr, "usage: vbprint DOCUMENT.rtf -o OUT.pdf\n"
                         "       vbprint DOCUMENT.rtf --printer NAME\n");
    return 2;
}

}  // namespace

static int runMain(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.contains(QLatin1String("--package"))) {
        return fail(QStringLiteral("--package: presentation packages are not in this version"));
    }
    if (args.size() != 3 || (args[1] != QLatin1String("-o") && args[1] != QLatin1String("--printer"))) return usage();
    QFile input(args[0]);
    if (!input.open(QIODevice::ReadOnly)) return fail(QStringLiteral("%1: %2").arg(args[0], input.errorString()));
    vb::editing::RichTextEditor editor;
    if (!editor.load(input.readAll(), vb::editing::TextFormat::Rtf) || editor.plainText().trimmed().isEmpty()) {
        return fail(QStringLiteral("%1: not a readable RTF document, or an empty one").arg(args[0]));
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QFileInfo(args[0]).completeBaseName());
    if (args[1] == QLatin1String("-o")) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(args[2]);
    } else {
        printer.setPrinterName(args[2]);
        if (!printer.isValid() || printer.printerName() != args[2]) {
            return fail(QStringLiteral("%1: no such printer").arg(args[2]));
        }
    }
    const auto outcome = vb::printing::ui::PrintDocumentCopies(editor, printer, 1);
    if (outcome.result != vb::printing::ui::PrintResult::Printed) return fail(args[2] + QStringLiteral(": ") + outcome.error);
    return 0;
}

int main(int argc, char** argv) {
    return vb::foundation::RunTool("vbprint", [&] { return runMain(argc, argv); });
}
