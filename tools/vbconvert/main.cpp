// vbconvert IN OUT — converts a document through the editor component
// (offscreen): formats follow the extensions (.rtf .htm .html .txt .vbdoc in;
// the same plus .pdf, .odt and .docx out).
#include "foundation/tool_entry.h"
#include <QApplication>
#include <cstdio>

#include "editing/ui/file_conversion.h"

static int runMain(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: vbconvert IN OUT\n"
                             "  IN:  .rtf .htm .html .txt .vbdoc\n"
                             "  OUT: .rtf .htm .html .txt .vbdoc .pdf .odt .docx\n");
        return 2;
    }
    const QString error = vb::editing::convertDocumentFile(args[1], args[2]);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "vbconvert: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}

int main(int argc, char** argv) {
    return vb::foundation::RunTool("vbconvert", [&] { return runMain(argc, argv); });
}
