// The vbisis command-line tool: dump, load, export and count, as a user
// runs them.
#include "support/test_support.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <limits>

namespace {

namespace fs = std::filesystem;

int run(const std::string& arguments) {
    // The command goes through the shell, so arguments can carry redirections such as "> file" and
    // "2> file".
    std::string command = (vb::test::binDir() / "vbisis").string() + " " + arguments;
    int status = std::system(command.c_str());
    // A shell killed by a signal gives -1, which no expected status matches.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Vbisis, DumpPrintsTheReferenceListingAndLoadRebuildsIt) {
    // This is the only test here that checks for the binary, so the later tests assume it exists.
    ASSERT_TRUE(fs::exists(vb::test::binDir() / "vbisis")) << "build the vbisis target first";
    vb::test::TempDir dir;
    const fs::path reference = vb::test::vectorsDir() / "databases" / "many";
    ASSERT_EQ(run("dump " + reference.string() + " > " + (dir / "dump.txt").string()), 0);
    const std::string expected = vb::test::readFile(vb::test::vectorsDir() / "databases" / "many.expected.txt");
    // EXPECT_TRUE is used rather than EXPECT_EQ, so a mismatch does not print two whole listings.
    EXPECT_TRUE(vb::test::readFile(dir / "dump.txt") == expected);

    // Loading the dump and dumping again must give the same bytes as the reference listing.
    ASSERT_EQ(run("load --aligned " + (dir / "many").string() + " < " + (dir / "dump.txt").string()), 0);
    ASSERT_EQ(run("dump " + (dir / "many").string() + " > " + (dir / "again.txt").string()), 0);
    EXPECT_TRUE(vb::test::readFile(dir / "again.txt") == expected);
    ASSERT_EQ(run("count " + (dir / "many").string() + " > " + (dir / "count.txt").string()), 0);
    EXPECT_EQ(vb::test::readFile(dir / "count.txt"), "650\n");
}

TEST(Vbisis, ReportsBadInputWithAFailureStatus) {
    vb::test::TempDir dir;
    vb::test::writeFile(dir / "bad.txt", "record 1 active\nfield 1 5 too short\nend\neof\n");
    EXPECT_EQ(run("load " + (dir / "x").string() + " < " + (dir / "bad.txt").string() + " 2> " + (dir / "err.txt").string()), 1);
    EXPECT_NE(vb::test::readFile(dir / "err.txt").find("Line 2"), std::string::npos);
    vb::test::writeFile(dir / "empty.mst", "");
    vb::test::writeFile(dir / "empty.xrf", "");
    // An empty master file and cross-reference file count as a damaged database, with status 1.
    EXPECT_EQ(run("count " + (dir / "empty").string() + " 2> " + (dir / "err.txt").string()), 1);
    EXPECT_NE(vb::test::readFile(dir / "err.txt").find("empty.mst is damaged"), std::string::npos);
    // An unknown command gives status 2, which keeps usage errors apart from data errors (status
    // 1).
    EXPECT_EQ(run("frobnicate 2> /dev/null"), 2);
}

TEST(Vbisis, IsoExportAndLoadCarryTheActiveRecords) {
    vb::test::TempDir dir;
    const fs::path fmt = vb::test::vectorsDir() / "formats" / "fmt";
    const std::string iso = (dir / "fmt.iso").string();
    // The first 24 bytes of the export are compared exactly, and then one known field is searched
    // for.
    ASSERT_EQ(run("export --iso " + fmt.string() + " > " + iso), 0);
    const std::string exported = vb::test::readFile(iso);
    EXPECT_EQ(exported.substr(0, 24), "003360000000001810004500");
    EXPECT_NE(exported.find("#^aSmith^bJohn^cDr.#Introduction to Databases#"), std::string::npos);
    // Deleted records are left out of the export.
    EXPECT_EQ(exported.find("text of a deleted record"), std::string::npos);

    ASSERT_EQ(run("load --iso " + iso + " " + (dir / "copy").string()), 0);
    // format --all prints every record, including those with no field 20; that is why records 3 to
    // 5 show an empty value after the bar.
    ASSERT_EQ(run("format --all " + (dir / "copy").string() + " \"mfn(1),'|',v20/\" > " + (dir / "all.txt").string()),
              0);
    EXPECT_EQ(vb::test::readFile(dir / "all.txt"),
              "1|Introduction to Databases\n2|Second record\n3|\n4|\n5|\n6|Seventh\n");
    ASSERT_EQ(run("export --iso " + (dir / "copy").string() + " > " + (dir / "again.iso").string()), 0);
    // Exporting the reloaded copy must give the same bytes, so the ISO round trip loses nothing.
    EXPECT_TRUE(vb::test::readFile(dir / "again.iso") == exported);

    // A folder given as ISO input, and a database that does not exist, both fail with status 1.
    EXPECT_EQ(run("load --iso " + dir.path().string() + " " + (dir / "x").string() + " 2> /dev/null"), 1);
    EXPECT_EQ(run("export --iso " + (dir / "missing").string() + " > /dev/null 2> /dev/null"), 1);
}

// Runs vbisis with stdin and stdout redirected; its exit status and peak
// resident memory in MiB.
std::pair<int, double> runMeasured(const std::vector<std::string>& arguments, const fs::path& input,
                                   const fs::path& output) {
    const std::string program = (vb::test::binDir() / "vbisis").string();
    // argv is built before the fork; after it, the child only opens, redirects and execs.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int in = open(input.c_str(), O_RDONLY);
        const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // If an open or a dup2 fails, the child exits with 127, which the parent sees as a failed
        // run.
        if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0) _exit(127);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // wait4 returns the child's resource use. On Linux ru_maxrss is in KiB, so dividing by 1024
    // gives MiB.
    wait4(child, &status, 0, &usage);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, static_cast<double>(usage.ru_maxrss) / 1024.0};
}

// About 70 MB of listing: held in memory whole, it alone would pass the bound.
TEST(Vbisis, LoadAndDumpStreamWithBoundedMemoryAndAFailedLoadKeepsTheOldDatabase) {
    vb::test::TempDir dir;
    const fs::path listing = dir / "big.txt";
    constexpr int kRecords = 150000;
    {
        std::ofstream out(listing, std::ios::binary);
        const std::string value(200, 'v');
        // Each record is about 470 bytes, two 200-byte fields plus framing, so 150000 of them make
        // about 70 MB.
        for (int mfn = 1; mfn <= kRecords; ++mfn) {
            out << "record " << mfn << " active\n";
            for (int tag = 1; tag <= 2; ++tag) out << "field " << tag << " 200 " << value << "\n";
            out << "end\n";
        }
        out << "eof\n";
    }
    // 60 << 20 is 60 MiB, so the listing alone is larger than the 40 MiB bound.
    ASSERT_GT(fs::file_size(listing), 60u << 20);
    // Under the address sanitizer its quarantine and shadow memory alone pass
    // any such bound, so there only the streaming results are checked.
#if defined(__SANITIZE_ADDRESS__)
    constexpr double kBoundMiB = std::numeric_limits<double>::infinity();
#else
    constexpr double kBoundMiB = 40;
#endif
    const std::string db = (dir / "big").string();
    auto [loaded, loadMemory] = runMeasured({"load", db}, listing, "/dev/null");
    ASSERT_EQ(loaded, 0);
    EXPECT_LT(loadMemory, kBoundMiB);
    auto [dumped, dumpMemory] = runMeasured({"dump", db}, "/dev/null", dir / "dump.txt");
    ASSERT_EQ(dumped, 0);
    EXPECT_LT(dumpMemory, kBoundMiB);
    EXPECT_GT(fs::file_size(dir / "dump.txt"), fs::file_size(listing));
    auto [formatted, formatMemory] = runMeasured({"format", "--all", db, "v1.3"}, "/dev/null", dir / "all.txt");
    ASSERT_EQ(formatted, 0);
    EXPECT_LT(formatMemory, kBoundMiB);
    // v1.3 keeps the first three characters of field 1 ("vvv") with no separator, so the output is
    // 3 × 150000 = 450000 bytes.
    EXPECT_EQ(fs::file_size(dir / "all.txt"), 3u * kRecords);

    // The same listing with a broken last record: the load fails after
    // writing every other record, and the database is the old one.
    fs::resize_file(listing, fs::file_size(listing) - 4);  // drop "eof\n"
    {
        std::ofstream out(listing, std::ios::binary | std::ios::app);
        out << "record " << kRecords + 1 << " active\nfield 1 9 short\nend\neof\n";
    }
    vb::test::writeFile(dir / "none.txt", "eof\n");
    // A listing with only "eof" makes an empty database, so a count of 0 afterwards shows the
    // failed load changed nothing.
    ASSERT_EQ(run("load " + db + " < " + (dir / "none.txt").string()), 0);  // an empty database to keep
    EXPECT_EQ(runMeasured({"load", db}, listing, "/dev/null").first, 1);
    ASSERT_EQ(run("count " + db + " > " + (dir / "count.txt").string()), 0);
    EXPECT_EQ(vb::test::readFile(dir / "count.txt"), "0\n");
    // The failed load must also remove its staging master file.
    EXPECT_FALSE(fs::exists(db + "~new.mst"));
}

// A listing cut short (no eof line, or nothing at all) is refused and the
// stored records stay.
TEST(Vbisis, ALoadOfAListingCutShortKeepsTheOldDatabase) {
    vb::test::TempDir dir;
    const std::string db = (dir / "db").string();
    vb::test::writeFile(dir / "two.txt", "record 1 active\nfield 1 1 a\nend\nrecord 2 active\nfield 1 1 b\nend\neof\n");
    ASSERT_EQ(run("load " + db + " < " + (dir / "two.txt").string()), 0);
    // Both a listing that stops before "eof" and a completely empty input must be refused with the
    // same message.
    for (const std::string cut : {"record 1 active\nfield 1 1 a\nend\n", ""}) {
        vb::test::writeFile(dir / "cut.txt", cut);
        EXPECT_EQ(run("load " + db + " < " + (dir / "cut.txt").string() + " 2> " + (dir / "err.txt").string()), 1);
        EXPECT_NE(vb::test::readFile(dir / "err.txt").find("without its eof line"), std::string::npos);
        ASSERT_EQ(run("count " + db + " > " + (dir / "count.txt").string()), 0);
        // The two records from the earlier load must still be there after each refused load.
        EXPECT_EQ(vb::test::readFile(dir / "count.txt"), "2\n");
    }
}

}  // namespace
