// The install tree and the Debian package, as a user's system receives them.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// The application id is the shared base name of the desktop entry, icon and metainfo files, and
// the value the desktop entry's Icon key must carry.
const std::string kAppId = "com.quenmark.Vitabrook";

// Single quotes keep temporary paths with spaces as one shell word in the commands built below.
std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Runs a command; its exit status and what it printed (both streams).
struct Outcome {
    int status;
    std::string output;
};
// Merges stderr into stdout with 2>&1 so a failing command's diagnostics land in output, and reads
// the pipe in 4096-byte chunks until fread returns 0; status stays -1 when popen fails.
Outcome run(const std::string& command) {
    Outcome result{-1, {}};
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    // A command ended by a signal has no exit code, so it reports -1 just like a failed popen.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// The shell's command -v exits 0 only when the name resolves, which lets tests skip instead of
// fail on machines without a tool.
bool haveProgram(const std::string& name) { return run("command -v " + name).status == 0; }

// Splits the comma-separated build setting and drops empty pieces, so "a,,b," yields just a and b.
std::vector<std::string> installedTools() {
    std::vector<std::string> tools;
    std::stringstream names(VB_INSTALLED_TOOLS);
    for (std::string name; std::getline(names, name, ',');)
        if (!name.empty()) tools.push_back(name);
    return tools;
}

// Checks a /usr tree holds every file in its place.
void expectDesktopTree(const fs::path& usr) {
    // These files go into every install, whatever tools the build lists.
    const std::vector<fs::path> files = {
        "bin/vitabrook",
        "share/applications/" + kAppId + ".desktop",
        "share/icons/hicolor/scalable/apps/" + kAppId + ".svg",
        "share/metainfo/" + kAppId + ".metainfo.xml",
        "share/man/man1/vitabrook.1",
    };
    for (const fs::path& file : files) EXPECT_TRUE(fs::is_regular_file(usr / file)) << file;
    const std::vector<std::string> tools = installedTools();
    // An ASSERT here ends the check early, so an empty tool list fails outright rather than
    // letting the loop below pass vacuously.
    ASSERT_FALSE(tools.empty());
    for (const std::string& tool : tools) {
        EXPECT_TRUE(fs::is_regular_file(usr / "bin" / tool)) << tool;
        // A man page is required only for tools whose page exists in the source tree.
        if (fs::exists(fs::path(VB_SOURCE_DIR) / "packaging/man" / (tool + ".1"))) {
            EXPECT_TRUE(fs::is_regular_file(usr / "share/man/man1" / (tool + ".1"))) << tool;
        }
    }
    EXPECT_FALSE(fs::exists(usr / "bin/vbshots")) << "developer tools stay out of the installation";
    // Every man page installed belongs to an installed program.
    for (const auto& page : fs::directory_iterator(usr / "share/man/man1")) {
        // The stem of "vitabrook.1" is "vitabrook", so each page in man1 must match a file in bin;
        // a page left over from a removed tool fails here.
        EXPECT_TRUE(fs::exists(usr / "bin" / page.path().stem())) << page.path();
    }
}

TEST(Install, PutsProgramToolsDesktopEntryIconMetainfoAndManPagesInPlace) {
    vb::test::TempDir dir;
    // Installing into a temporary prefix tests the install rules without touching the system.
    const Outcome install = run(std::string(VB_CMAKE) + " --install " + quoted(VB_BUILD_DIR) + " --prefix " +
                            quoted(dir / "usr"));
    ASSERT_EQ(install.status, 0) << install.output;
    expectDesktopTree(dir / "usr");
    const std::string desktop = vb::test::readFile(dir / "usr/share/applications" / (kAppId + ".desktop"));
    EXPECT_NE(desktop.find("Exec=vitabrook\n"), std::string::npos);
    EXPECT_NE(desktop.find("Icon=" + kAppId + "\n"), std::string::npos);
    const std::string metainfo = vb::test::readFile(dir / "usr/share/metainfo" / (kAppId + ".metainfo.xml"));
    // Any '@' left after configuration counts as an unfilled placeholder, so the metainfo text
    // itself may hold no at sign.
    EXPECT_EQ(metainfo.find('@'), std::string::npos) << "every placeholder filled in";
}

TEST(Install, DesktopEntryPassesTheValidator) {
    if (!haveProgram("desktop-file-validate")) GTEST_SKIP() << "desktop-file-validate is not installed (desktop-file-utils)";
    // The validator runs on the desktop entry in the source tree, which the install copies.
    const Outcome check = run("desktop-file-validate " + quoted(fs::path(VB_SOURCE_DIR) / "packaging/linux" / (kAppId + ".desktop")));
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_EQ(check.output, "") << "hints and warnings count too";
}

TEST(Install, MetainfoPassesTheValidator) {
    if (!haveProgram("appstreamcli")) GTEST_SKIP() << "appstreamcli is not installed (appstream)";
    // The metainfo is taken from the build tree because it is generated there from a template.
    const fs::path metainfo = fs::path(VB_BUILD_DIR) / "packaging" / (kAppId + ".metainfo.xml");
    ASSERT_TRUE(fs::exists(metainfo));
    // --no-net: the addresses in the file are not fetched.
    const Outcome check = run("appstreamcli validate --no-net --pedantic " + quoted(metainfo));
    EXPECT_EQ(check.status, 0) << check.output;
}

TEST(DebianPackage, UnpacksIntoAFolderTreeAndStarts) {
    if (!haveProgram("dpkg-deb") || !haveProgram("dpkg-shlibdeps")) GTEST_SKIP() << "dpkg-dev is not installed";
    vb::test::TempDir dir;
    // cpack runs from the build directory and writes its package into the temporary out folder.
    const Outcome pack = run("cd " + quoted(VB_BUILD_DIR) + " && " + VB_CPACK + " -G DEB -B " + quoted(dir / "out"));
    ASSERT_EQ(pack.status, 0) << pack.output;
    fs::path deb;
    // If several .deb files appear, the last one the iterator yields is kept; iteration order is
    // unspecified.
    for (const auto& entry : fs::directory_iterator(dir / "out"))
        if (entry.path().extension() == ".deb") deb = entry.path();
    ASSERT_FALSE(deb.empty()) << pack.output;

    // dpkg-deb -f prints each requested control field as "Name: value", which the finds below rely
    // on.
    const Outcome fields = run("dpkg-deb -f " + quoted(deb) + " Package Depends");
    ASSERT_EQ(fields.status, 0) << fields.output;
    EXPECT_NE(fields.output.find("Package: vitabrook"), std::string::npos) << fields.output;
    // The Qt widgets package must appear among the dependencies, not only the hand-listed
    // dictionary package checked next.
    EXPECT_NE(fields.output.find("libqt6widgets6"), std::string::npos) << "shared libraries found: " << fields.output;
    EXPECT_NE(fields.output.find("hunspell-en-us"), std::string::npos) << fields.output;

    // dpkg-deb -x extracts only the file tree, without running maintainer scripts, so no root
    // access is needed.
    const Outcome unpack = run("dpkg-deb -x " + quoted(deb) + " " + quoted(dir / "root"));
    ASSERT_EQ(unpack.status, 0) << unpack.output;
    expectDesktopTree(dir / "root/usr");

    // The unpacked program starts on a fresh data folder.
    const Outcome start = run("QT_QPA_PLATFORM=offscreen HOME=" + quoted(dir.path()) + " XDG_CONFIG_HOME=" +
                          quoted(dir / "config") + " " + quoted(dir / "root/usr/bin/vitabrook") +
                          " --check-setup --data-dir " + quoted(dir / "data"));
    // HOME and XDG_CONFIG_HOME point into the temporary folder and Qt draws offscreen, so the run
    // needs no display and leaves the user's own settings alone.
    EXPECT_EQ(start.status, 0) << start.output;
    // A successful setup check must have created the d folder inside the given data folder.
    EXPECT_TRUE(fs::is_directory(dir / "data/d")) << start.output;
}

}  // namespace
