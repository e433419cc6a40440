#include "app/open_command.h"
#include "app/process_output.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace vb::app {
namespace {

TEST(OpenCommandTest, FieldCodesAreRemoved) {
    struct Case {
        const char* exec;
        const char* command;
    };
    const Case cases[] = {
        {"libreoffice --writer %U", "libreoffice --writer"},
        {"abiword %f", "abiword"},
        {"\"/opt/My Editor/ed\" --open %F --icon %i", "\"/opt/My Editor/ed\" --open --icon"},
        {"printf 100%% %u", "printf 100%"},
        {"ed", "ed"},
    };
    for (const auto& c : cases) EXPECT_EQ(ExecWithoutFieldCodes(c.exec), c.command) << c.exec;
}

TEST(OpenCommandTest, ExecComesFromTheDesktopEntryGroup) {
    const char* file =
        "[Desktop Entry]\nName=Writer\nExec = writer %U\n\n[Desktop Action new]\nExec=writer --new\n";
    EXPECT_EQ(DesktopEntryExec(file), std::optional<std::string>("writer %U"));
    EXPECT_EQ(DesktopEntryExec("[Desktop Action x]\nExec=a\n"), std::nullopt);
    EXPECT_EQ(DesktopEntryExec("[Desktop Entry]\nExecutable=b\n"), std::nullopt);
    EXPECT_EQ(MimeTypeOfExtension("RTF"), "application/rtf");
    EXPECT_EQ(MimeTypeOfExtension("pdf"), "application/pdf");
    EXPECT_EQ(MimeTypeOfExtension("exe"), "");
}

// Sets environment variables for the length of a test.
class ScopedEnvironment {
public:
    void Set(const char* name, const std::string& value) {
        Remember(name);
        setenv(name, value.c_str(), 1);
    }
    void Unset(const char* name) {
        Remember(name);
        unsetenv(name);
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : m_saved) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }

private:
    void Remember(const char* name) {
        if (m_saved.count(name)) return;
        const char* old = std::getenv(name);
        m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    std::map<std::string, std::optional<std::string>> m_saved;
};

TEST(OpenCommandTest, XdgDefaultApplicationBecomesACommandLine) {
    if (!RunForOutput({"xdg-mime", "--version"})) GTEST_SKIP() << "xdg-mime is not installed";
    test::TempDir home;
    test::writeFile(home / "config/mimeapps.list", "[Default Applications]\napplication/rtf=vbtest-editor.desktop\n");
    test::writeFile(home / "data/applications/vbtest-editor.desktop",
                    "[Desktop Entry]\nType=Application\nName=Test editor\nExec=true --new %U\n");
    ScopedEnvironment environment;
    environment.Unset("XDG_CURRENT_DESKTOP");
    environment.Unset("KDE_FULL_SESSION");
    environment.Unset("GNOME_DESKTOP_SESSION_ID");
    environment.Unset("DESKTOP_SESSION");
    environment.Set("XDG_CONFIG_HOME", (home / "config").string());
    environment.Set("XDG_CONFIG_DIRS", (home / "none").string());
    environment.Set("XDG_DATA_HOME", (home / "data").string());
    environment.Set("XDG_DATA_DIRS", (home / "none").string());

    XdgOpenCommandLookup lookup;
    EXPECT_EQ(lookup.AssociatedOpenCommand("rtf"), "true --new");
    EXPECT_EQ(lookup.AssociatedOpenCommand("pdf"), "");
    EXPECT_EQ(lookup.AssociatedOpenCommand("unknown"), "");
}

TEST(ProcessOutputTest, CollectsOutputAndReportsFailures) {
    EXPECT_EQ(RunForOutput({"printf", "%s|", "a b", "$HOME"}), std::optional<std::string>("a b|$HOME|"));
    EXPECT_EQ(RunForOutput({"false"}), std::nullopt);
    EXPECT_EQ(RunForOutput({"/no/such/program"}), std::nullopt);
    EXPECT_EQ(RunForOutput({"sleep", "5"}, std::chrono::milliseconds(200)), std::nullopt);
}

}  // namespace
}  // namespace vb::app
