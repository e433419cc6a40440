#include "help/help_files.h"

#include <QDir>
#include <QFile>

#include "help/resource_stream.h"

namespace vb::help {
namespace {

constexpr int kScriptLibrary = 450;

struct HelpPage {
    int resource;
    const char* fileName;
};
constexpr HelpPage kHelpPages[] = {
    {42001, "index.html"},
    {42002, "howto.html"},
    {42003, "support.html"},
    {42004, "Glossary.html"},
};

}  // namespace

void WriteHelpScriptLibrary(const QString& helpFolder) {
    QDir().mkpath(helpFolder);
    CResourceStream script;
    script.Create(kScriptLibrary, QStringLiteral("JS"));
    script.dumpToFile(QDir(helpFolder).filePath(QStringLiteral("library.js")), false);
}

void WriteHelpPages(const QString& helpFolder) {
    if (!QDir().mkpath(helpFolder)) return;
    for (const HelpPage& page : kHelpPages) {
        const QString path = QDir(helpFolder).filePath(QString::fromLatin1(page.fileName));
        if (QFile::exists(path)) continue;
        CResourceHelpFile file;
        file.Create(page.resource, QStringLiteral("help"));
        file.dumpToFile(path, false);
    }
}

}  // namespace vb::help
