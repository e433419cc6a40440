#include "help/ui/help_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "foundation/resources.h"
#include "help/ui/resource_stream.h"

namespace vb::help {
namespace {

constexpr int kScriptLibrary = 450;
constexpr std::string_view kPagesResource = "help/pages/";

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
    const QDir folder(helpFolder);
    for (std::string_view resource : resources::list(kPagesResource)) {
        const QString name = QString::fromUtf8(resource.substr(kPagesResource.size()).data(), static_cast<qsizetype>(resource.size() - kPagesResource.size()));
        const QString path = folder.filePath(name);
        if (QFile::exists(path)) continue;
        QDir().mkpath(QFileInfo(path).path());
        const auto bytes = resources::find(resource);
        CResourceStream file;
        file.setAsString(WithAppName(QString::fromUtf8(bytes->data(), static_cast<qsizetype>(bytes->size()))));
        file.dumpToFile(path, false);
    }
}

}  // namespace vb::help
