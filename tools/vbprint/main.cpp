// vbprint — prints without a window, as the program's print command does.
//   vbprint DOCUMENT.rtf -o OUT.pdf | --printer NAME
//       every page of the document on its own paper
//   vbprint [--data-dir DIR] [--company-db DB] --package NAME -o OUT.pdf | --printer NAME
//       a presentation package: the résumés, one merged cover letter per
//       target company, then the labels on the package's sheet type (into
//       one PDF file, or one print job each on a printer)
// The package comes from the data folder (DIR, else $VITABROOK_DATA); a
// package of database companies needs the company database DB (base path).
#include "foundation/tool_entry.h"
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <cstdio>

#include "editing/ui/rich_text_editor.h"
#include "foundation/text_table.h"
#include "isis/isis_application.h"
#include "printing/builtin_labels.h"
#include "printing/labels.h"
#include "printing/ui/document_print.h"
#include "printing/ui/package_documents.h"
#include "printing/ui/package_print_device.h"

namespace {

constexpr const char* kLabelsDatabase = "i18n/us/etq/etq";

int fail(const QString& message) {
    std::fprintf(stderr, "vbprint: %s\n", qPrintable(message));
    return 1;
}

int usage() {
    std::fprintf(stderr, "usage: vbprint DOCUMENT.rtf -o OUT.pdf\n"
                         "       vbprint DOCUMENT.rtf --printer NAME\n"
                         "       vbprint [--data-dir DIR] [--company-db DB] --package NAME -o OUT.pdf|--printer NAME\n");
    return 2;
}

struct Arguments {
    QString document, package, output, printer, dataDir = qEnvironmentVariable("VITABROOK_DATA"), companyDb;
};

bool parse(const QStringList& args, Arguments& parsed) {
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        QString* value = nullptr;
        if (arg == QLatin1String("-o")) value = &parsed.output;
        else if (arg == QLatin1String("--printer")) value = &parsed.printer;
        else if (arg == QLatin1String("--package")) value = &parsed.package;
        else if (arg == QLatin1String("--data-dir")) value = &parsed.dataDir;
        else if (arg == QLatin1String("--company-db")) value = &parsed.companyDb;
        if (value) {
            if (!hasValue) return false;
            *value = args[++i];
        } else if (!arg.startsWith(u'-') && parsed.document.isEmpty()) {
            parsed.document = arg;
        } else {
            return false;
        }
    }
    return parsed.document.isEmpty() != parsed.package.isEmpty() && parsed.output.isEmpty() != parsed.printer.isEmpty();
}

// The PDF file or the system printer of the arguments; an error message or empty.
QString setUp(QPrinter& printer, const Arguments& args, const QString& jobName) {
    printer.setDocName(jobName);
    if (!args.output.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(args.output);
        return {};
    }
    printer.setPrinterName(args.printer);
    if (!printer.isValid() || printer.printerName() != args.printer) return args.printer + QStringLiteral(": no such printer");
    return {};
}

int printDocument(const Arguments& args) {
    QFile input(args.document);
    if (!input.open(QIODevice::ReadOnly)) return fail(QStringLiteral("%1: %2").arg(args.document, input.errorString()));
    vb::editing::RichTextEditor editor;
    if (!editor.load(input.readAll(), vb::editing::TextFormat::Rtf) || editor.plainText().trimmed().isEmpty()) {
        return fail(QStringLiteral("%1: not a readable RTF document, or an empty one").arg(args.document));
    }
    QPrinter printer(QPrinter::HighResolution);
    if (const QString problem = setUp(printer, args, QFileInfo(args.document).completeBaseName()); !problem.isEmpty())
        return fail(problem);
    const auto outcome = vb::printing::ui::PrintDocumentCopies(editor, printer, 1);
    if (outcome.result != vb::printing::ui::PrintResult::Printed) return fail(outcome.error);
    return 0;
}

int printPackage(const Arguments& args) {
    using namespace vb::printing;
    if (args.dataDir.isEmpty()) return usage();
    const auto texts = vb::foundation::StringTable::FromResource();
    if (!texts) return fail(QString::fromStdString(texts.message()));
    auto opened = ui::StoredPackage::Open(args.dataDir.toStdString(), args.package.toStdString(),
                                          args.companyDb.toStdString(), *texts);
    if (!opened) return fail(QString::fromStdString(opened.message()));
    vb::package::CDispatch& dispatch = (*opened)->Dispatch();

    vb::isis::IsisApplication app(args.dataDir.toStdString());
    if (const vb::Status made = EnsureLabelsDatabase(app, kLabelsDatabase); !made) return fail(QString::fromStdString(made.message()));
    CLabels labels;
    if (const vb::Status loaded = labels.Create(app, kLabelsDatabase); !loaded) return fail(QString::fromStdString(loaded.message()));
    const CLabel* found = ui::PackageLabelType(labels, dispatch);
    CLabel label = found ? *found : CLabel{};
    if (!found) label.Name = dispatch.LabelName();  // named in the labels' error

    QPrinter printer(QPrinter::HighResolution);
    if (const QString problem = setUp(printer, args, args.package); !problem.isEmpty()) return fail(problem);
    vb::editing::RichTextEditor worker;
    ui::DispatchDocuments documents(dispatch);
    UnattendedPrintFeedback feedback;
    ui::PrinterPrintDevice device(worker, printer, label);
    const PackagePrintOutcome outcome =
        PackagePrintFlow(documents, device, feedback, *texts).Print({kResumes, kCoverLetters, kLabels});
    const QString unwritten = device.Finish();
    for (const std::string& error : outcome.errors) std::fprintf(stderr, "vbprint: %s\n", error.c_str());
    if (!unwritten.isEmpty()) return fail(unwritten);
    return outcome.errors.empty() ? 0 : 1;
}

}  // namespace

static int runMain(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Arguments args;
    if (!parse(QCoreApplication::arguments().mid(1), args)) return usage();
    return args.package.isEmpty() ? printDocument(args) : printPackage(args);
}

int main(int argc, char** argv) {
    return vb::foundation::RunTool("vbprint", [&] { return runMain(argc, argv); });
}
