// The vitabrook program. For now it runs the window-less start-up steps
// against the data root when given --check-setup (the main window comes
// with the window layer): vitabrook --check-setup [--data-dir DIR]
#include "app/data_root.h"
#include "app/g_app.h"
#include "app/open_command.h"
#include "app/ui/qt_settings.h"
#include "foundation/text_table.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setOrganizationName("Quenmark");
    QCoreApplication::setApplicationName("Vitabrook");

    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    auto texts = vb::foundation::StringTable::FromResource();
    if (!texts) {
        std::fprintf(stderr, "%s\n", texts.message().c_str());
        return 1;
    }
    if (std::find(args.begin(), args.end(), "--check-setup") == args.end()) {
        std::printf("%s\n", texts->Text(30001).c_str());
        return 0;
    }

    const auto perUser = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation).toStdString();
    const auto dataRoot = vb::app::ResolveDataRoot(args, std::getenv("VITABROOK_DATA"), perUser);
    vb::app::QtSettings settings;
    vb::app::XdgOpenCommandLookup openCommands;
    vb::app::GApp app(*texts, settings, openCommands, dataRoot, QCoreApplication::applicationFilePath().toStdString());
    if (auto started = app.RunStartupSteps(); !started) {
        std::fprintf(stderr, "%s\n", started.message().c_str());
        return 1;
    }
    settings.Sync();  // best effort: settings that cannot be saved never stop the program
    std::printf("%s\n", vb::foundation::FormatText(texts->Text(30002), {dataRoot.string()}).c_str());
    std::printf("%s\n", vb::foundation::FormatText(texts->Text(30003), {settings.FileName().toStdString()}).c_str());
    return 0;
}
