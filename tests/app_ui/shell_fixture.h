// A start of the program on a fresh data root with its own settings file,
// shared by the window tests: no desktop open commands, no splash, errors
// collected, and the tip of the day recorded instead of shown modally (a
// test that wants to press its buttons sets onTip before starting).
#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <gtest/gtest.h>

#include "app/g_app.h"
#include "app/ui/qt_settings.h"
#include "app/ui/shell.h"
#include "app/ui/tip_dialog.h"
#include "foundation/text_table.h"
#include "support/test_support.h"

namespace vb::app::ui {

class NoOpenCommands final : public OpenCommandLookup {
public:
    std::string AssociatedOpenCommand(std::string_view) const override { return {}; }
};

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(texts); }

    std::filesystem::path root() const { return dir / "data"; }
    QString iniFile() const { return QString::fromStdString((dir / "settings.ini").string()); }

    // The shell over a new settings store, not started yet.
    CShell& makeShell() {
        store = std::make_unique<QtSettings>(iniFile());
        app = std::make_unique<GApp>(*texts, *store, openCommands, root(), "/opt/vitabrook/vitabrook");
        shell = std::make_unique<CShell>(*app, *texts);
        shell->showSplash = false;
        shell->reportError = [this](const QString& title, const QString& text) { errors << title + ": " + text; };
        if (!onTip) onTip = [this](CTip& tip) { tipsShown << tip.tipLabel()->text(); };
        shell->tipShown = onTip;
        return *shell;
    }
    // Starts with the command line; false when the program would end.
    bool start(const std::string& commandLine) { return makeShell().Start(commandLine); }

    vb::test::TempDir dir;
    Result<foundation::StringTable> texts = foundation::StringTable::FromResource();
    NoOpenCommands openCommands;
    std::unique_ptr<QtSettings> store;
    std::unique_ptr<GApp> app;
    std::unique_ptr<CShell> shell;
    QStringList errors;
    std::function<void(CTip&)> onTip;
    QStringList tipsShown;
};

}  // namespace vb::app::ui
