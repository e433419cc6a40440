#include "foundation/file_system.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include <unistd.h>

namespace vb::foundation {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempDir;
using test::writeFile;

std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(WriteTextFileTest, ReplacesTheWholeContentAndLeavesNoTemporaryFile) {
    TempDir dir;
    const fs::path file = dir / "notes.txt";
    writeFile(file, "an old and much longer content");
    ASSERT_TRUE(GFileSystem::WriteTextFile(file, "new"));
    EXPECT_EQ(readFile(file), "new");
    ASSERT_TRUE(GFileSystem::WriteTextFile(dir / "fresh.txt", std::string("nul\0inside", 10)));
    EXPECT_EQ(readFile(dir / "fresh.txt"), std::string("nul\0inside", 10));
    EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"fresh.txt", "notes.txt"}));
}

TEST(WriteTextFileTest, FailureLeavesTheOldFileAlone) {
    TempDir dir;
    fs::create_directory(dir / "folder");
    EXPECT_FALSE(GFileSystem::WriteTextFile(dir / "folder", "x"));
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    EXPECT_FALSE(GFileSystem::WriteTextFile(dir / "missing" / "x.txt", "x"));
    EXPECT_FALSE(fs::exists(dir / "missing"));

    // A folder that cannot be written: the old file stays as it was.
    const fs::path locked = dir / "locked";
    fs::create_directory(locked);
    writeFile(locked / "keep.txt", "old");
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    bool canStillWrite = ::access(locked.c_str(), W_OK) == 0;  // true when running as root
    if (!canStillWrite) {
        EXPECT_FALSE(GFileSystem::WriteTextFile(locked / "keep.txt", "new"));
        EXPECT_EQ(readFile(locked / "keep.txt"), "old");
        EXPECT_EQ(Entries(locked), (std::vector<std::string>{"keep.txt"}));
    }
    fs::permissions(locked, fs::perms::owner_all);
}

TEST(WriteTextFileTest, AFailureCarriesTheSystemErrorNumberAndReason) {
    TempDir dir;
    fs::create_directory(dir / "folder");
    writeFile(dir / "read-only.txt", "old");
    fs::permissions(dir / "read-only.txt", fs::perms::owner_read);
    const bool rootIgnoresModes = ::access((dir / "read-only.txt").c_str(), W_OK) == 0;
    struct Case {
        fs::path path;
        int number;
    };
    std::vector<Case> cases = {{dir / "folder", EISDIR}, {dir / "missing" / "x.txt", ENOENT}};
    if (!rootIgnoresModes) cases.push_back({dir / "read-only.txt", EACCES});
    for (const Case& c : cases) {
        const Status written = GFileSystem::WriteTextFile(c.path, "x");
        ASSERT_FALSE(written) << c.path;
        EXPECT_EQ(written.error().code, c.number) << c.path;
        EXPECT_EQ(written.message(), std::generic_category().message(c.number)) << c.path;
    }
    EXPECT_EQ(readFile(dir / "read-only.txt"), "old");
    EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"folder", "read-only.txt"}));
}

TEST(FileNames, TheCheckRefusesNamesThatLeaveTheFolder) {
    const char* good[] = {"Acme Corp", "résumé 2024", "a.b", "x..y", "name-with_[brackets]#1"};
    const char* bad[] = {"", ".", "..", ".hidden", "a/b", "a\\b", "c:", "a*", "a?", "<a>", "a|b", "say \"hi\"",
                         "tab\there", "line\nbreak", "del\x7f"};
    for (auto name : good) EXPECT_TRUE(GFileSystem::IsValidFileName(name)) << name;
    for (auto name : bad) EXPECT_FALSE(GFileSystem::IsValidFileName(name)) << name;
}

TEST(FileUrls, RoundTripAndEscapes) {
    EXPECT_EQ(GFileSystem::ToFileUrl("/data/help pages/index.html"), "file:///data/help%20pages/index.html");
    EXPECT_EQ(GFileSystem::ToFileUrl("C:\\My Docs\\a#1.html"), "file:///C:/My%20Docs/a%231.html");
    EXPECT_EQ(GFileSystem::FromFileUrl("file:///data/help%20pages/100%25.html"), "/data/help pages/100%.html");
    EXPECT_EQ(GFileSystem::FromFileUrl(GFileSystem::ToFileUrl("/a b/c%d#e?f")), "/a b/c%d#e?f");
    EXPECT_EQ(GFileSystem::FromFileUrl("http://example.org/x"), "http://example.org/x");
}

TEST(FolderQueries, ExistenceListingAndPatterns) {
    TempDir dir;
    writeFile(dir / "a.rtf", "");
    writeFile(dir / "b.txt", "");
    writeFile(dir / ".hidden.rtf", "");
    fs::create_directory(dir / "pkg1");
    fs::create_directory(dir / ".cache");

    EXPECT_TRUE(GFileSystem::FolderExists(dir.path().string()));
    EXPECT_TRUE(GFileSystem::FolderExists(dir.path().string() + "/"));
    EXPECT_FALSE(GFileSystem::FolderExists((dir / "a.rtf").string()));
    EXPECT_FALSE(GFileSystem::FolderExists((dir / "none").string()));

    EXPECT_TRUE(GFileSystem::FileExists((dir / "a.rtf").string()));
    EXPECT_FALSE(GFileSystem::FileExists((dir / "pkg1").string()));
    EXPECT_TRUE(GFileSystem::FileExists((dir / "*.txt").string()));
    EXPECT_FALSE(GFileSystem::FileExists((dir / "*.doc").string()));

    EXPECT_EQ(GFileSystem::ListFiles(dir.path()).Count(), 2u);
    EXPECT_EQ(GFileSystem::ListFiles(dir.path(), "*.rtf").Items(), (std::vector<std::string>{"a.rtf"}));
    EXPECT_EQ(GFileSystem::ListFolders(dir.path()).Items(), (std::vector<std::string>{"pkg1"}));
}

TEST(PathParts, AroundTheLastSeparatorOrDot) {
    EXPECT_EQ(GFileSystem::AfterLastSeparator("d\\pkg\\pkg_cv.rtf"), "pkg_cv.rtf");
    EXPECT_EQ(GFileSystem::AfterLastSeparator("d/pkg/x"), "x");
    EXPECT_EQ(GFileSystem::AfterLastSeparator("plain"), "plain");
    EXPECT_EQ(GFileSystem::BeforeLastSeparator("d/pkg/x"), "d/pkg");
    EXPECT_EQ(GFileSystem::AfterLastDot("a.b.rtf"), "rtf");
    EXPECT_EQ(GFileSystem::BeforeLastDot("a.b.rtf"), "a.b");
    EXPECT_EQ(GFileSystem::AfterLastDot("noext"), "");
    EXPECT_FALSE(GFileSystem::TempFolder().empty());
}

TEST(WorkingFolder, ChangesTheCurrentFolder) {
    TempDir dir;
    const fs::path before = fs::current_path();
    ASSERT_TRUE(GFileSystem::SetWorkingFolder(dir.path()));
    EXPECT_EQ(fs::canonical(fs::current_path()), fs::canonical(dir.path()));
    EXPECT_FALSE(GFileSystem::SetWorkingFolder(dir / "none"));
    fs::current_path(before);
}

}  // namespace
}  // namespace vb::foundation
