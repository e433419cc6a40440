// vblabels — label sheet types and address labels without a window.
//   vblabels [--data-dir DIR] list
//       one sheet type a line: record number, TAB, name
//   vblabels [--data-dir DIR] print --type N --addresses FILE -o OUT.pdf
//       prints the addresses of FILE (UTF-8: one address a block of lines,
//       blocks separated by an empty line, the first line the name) on
//       sheets of type N (its record number) into a PDF file
//   vblabels [--data-dir DIR] [--company-db DB] print [--type N] --package NAME -o OUT.pdf
//       the labels of a presentation package, on its own sheet type unless
//       --type names another; a package of database companies needs the
//       company database DB (base path)
// The label database is the one of the data folder (DIR, else
// $VITABROOK_DATA), created with the built-in types when missing.
#include "foundation/tool_entry.h"
#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <string>

#include "foundation/text_table.h"
#include "isis/isis_application.h"
#include "printing/address_list.h"
#include "printing/builtin_labels.h"
#include "printing/labels.h"
#include "printing/ui/address_printer.h"
#include "printing/ui/package_documents.h"

namespace {

constexpr const char* kUsage =
    "usage: vblabels [--data-dir DIR] list\n"
    "       vblabels [--data-dir DIR] print --type N --addresses FILE -o OUT.pdf\n"
    "       vblabels [--data-dir DIR] [--company-db DB] print [--type N] --package NAME -o OUT.pdf\n";
constexpr const char* kLabelsDatabase = "i18n/us/etq/etq";

int fail(const std::string& message) {
    std::fprintf(stderr, "vblabels: %s\n", message.c_str());
    return 1;
}

int usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

}  // namespace

static int runMain(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);

    QString dataDir = qEnvironmentVariable("VITABROOK_DATA");
    QString command, addresses, output, package, companyDb;
    int type = 0;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == QLatin1String("--data-dir") && hasValue) {
            dataDir = args[++i];
        } else if (arg == QLatin1String("--type") && hasValue) {
            bool ok = false;
            type = args[++i].toInt(&ok);
            if (!ok || type < 1) return fail("--type needs a record number (see 'vblabels list')");
        } else if (arg == QLatin1String("--addresses") && hasValue) {
            addresses = args[++i];
        } else if (arg == QLatin1String("-o") && hasValue) {
            output = args[++i];
        } else if (arg == QLatin1String("--package") && hasValue) {
            package = args[++i];
        } else if (arg == QLatin1String("--company-db") && hasValue) {
            companyDb = args[++i];
        } else if (command.isEmpty() && (arg == QLatin1String("list") || arg == QLatin1String("print"))) {
            command = arg;
        } else {
            return usage();
        }
    }
    if (command.isEmpty() || dataDir.isEmpty()) return usage();

    vb::isis::IsisApplication app(dataDir.toStdString());
    if (const vb::Status made = vb::printing::EnsureLabelsDatabase(app, kLabelsDatabase); !made) return fail(made.message());
    vb::printing::CLabels labels;
    if (const vb::Status opened = labels.Create(app, kLabelsDatabase); !opened) return fail(opened.message());

    if (command == QLatin1String("list")) {
        if (type || !addresses.isEmpty() || !output.isEmpty() || !package.isEmpty()) return usage();
        for (int i = 1; i <= labels.Count(); ++i) {
            std::printf("%d\t%s\n", labels.RecordNumber(i), labels.Item(i).Name.c_str());
        }
        return 0;
    }
    if (output.isEmpty() || addresses.isEmpty() == package.isEmpty() || (!type && package.isEmpty())) return usage();
    int position = 0;
    for (int i = 1; i <= labels.Count(); ++i) {
        if (labels.RecordNumber(i) == type) position = i;
    }
    if (type && !position) return fail("there is no label type " + std::to_string(type) + " (see 'vblabels list')");
    if (!package.isEmpty()) {
        const auto texts = vb::foundation::StringTable::FromResource();
        if (!texts) return fail(texts.message());
        auto opened = vb::printing::ui::StoredPackage::Open(dataDir.toStdString(), package.toStdString(),
                                                            companyDb.toStdString(), *texts);
        if (!opened) return fail(opened.message());
        vb::package::CDispatch& dispatch = (*opened)->Dispatch();
        const vb::printing::CLabel* label =
            position ? &labels.Item(position) : vb::printing::ui::PackageLabelType(labels, dispatch);
        if (!label) return fail("the label type \"" + dispatch.LabelName() + "\" of the package no longer exists; give --type");
        const auto list = dispatch.AddressList();
        const QString error = vb::printing::ui::PrintLabelsToPdf(*label, *list, output);
        if (!error.isEmpty()) return fail(error.toStdString());
        return 0;
    }
    auto list = vb::printing::CAddressFileList::Read(addresses.toStdString());
    if (!list) return fail(list.message());
    const QString error = vb::printing::ui::PrintLabelsToPdf(labels.Item(position), *list, output);
    if (!error.isEmpty()) return fail(error.toStdString());
    return 0;
}

int main(int argc, char** argv) {
    return vb::foundation::RunTool("vblabels", [&] { return runMain(argc, argv); });
}
