// The vitabrook program: the main window over the data root, or, with
// --check-setup, only the window-less start-up steps (no display needed).
//   vitabrook [--data-dir DIR] [--company-db PATH] [-cid | -jfcpkg | -newpp]
//   vitabrook --check-setup [--data-dir DIR]
#include "app/app_texts.h"
#include "app/data_root.h"
#include "app/g_app.h"
#include "app/open_command.h"
#include "app/ui/command_line.h"
#include "app/ui/qt_settings.h"
#include "app/ui/shell.h"
#include "foundation/text_table.h"
#include "foundation/tool_entry.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

static int runMain(int argc, char* argv[]) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    // An empty folder would silently mean the per-user folder.
    if (const auto option = vb::app::DataDirOption(args); option && option->empty()) {
        std::fprintf(stderr, "vitabrook: --data-dir needs a folder\n");
        return 1;
    }
    const bool checkSetup = std::find(args.begin(), args.end(), "--check-setup") != args.end();
    std::unique_ptr<QCoreApplication> application = checkSetup ? std::make_unique<QCoreApplication>(argc, argv)
                                                               : std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setOrganizationName("Quenmark");
    QCoreApplication::setApplicationName("Vitabrook");
    QCoreApplication::setApplicationVersion(PROJECT_VERSION_TEXT);
    // Ties the windows to the installed desktop entry (its name and icon).
    if (!checkSetup) QGuiApplication::setDesktopFileName(QStringLiteral("com.quenmark.Vitabrook"));

    auto texts = vb::foundation::StringTable::FromResource();
    if (!texts) {
        std::fprintf(stderr, "%s\n", texts.message().c_str());
        return 1;
    }

    const auto perUser = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation).toStdString();
    const auto dataRoot = vb::app::ResolveDataRoot(args, std::getenv("VITABROOK_DATA"), perUser);
    vb::app::QtSettings settings;
    vb::app::XdgOpenCommandLookup openCommands;
    vb::app::GApp app(*texts, settings, openCommands, dataRoot, QCoreApplication::applicationFilePath().toStdString());

    if (!checkSetup) {
        vb::app::ui::CShell shell(app, *texts);
        shell.companyDatabaseOption = vb::app::ui::companyDatabaseOption(args);
        if (!shell.Start(vb::app::ui::startCommandLine(args))) return 1;
        const int result = application->exec();
        settings.Sync();  // best effort: settings that cannot be saved never stop the program
        return result;
    }

    if (auto started = app.RunStartupSteps(); !started) {
        std::fprintf(stderr, "%s\n", started.message().c_str());
        return 1;
    }
    settings.Sync();
    std::printf("%s\n", vb::foundation::FormatText(texts->Text(vb::app::kTextDataFolder), {dataRoot.string()}).c_str());
    std::printf("%s\n", vb::foundation::FormatText(texts->Text(vb::app::kTextSettingsFile), {settings.FileName().toStdString()}).c_str());
    return 0;
}

// An error that escapes the program (a folder that cannot be examined) ends it
// with a message, never with an abort; what was saved stays saved.
int main(int argc, char* argv[]) {
    return vb::foundation::RunTool("vitabrook", [&] { return runMain(argc, argv); });
}
