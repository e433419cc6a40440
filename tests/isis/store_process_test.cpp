// The stores as separate programs use them: vbisis killed at random moments,
// two writers racing, readers opening during a save, a full disk and input
// that cannot be read. After each, the database opens with the old or the new
// content, and the exit status and message say which.
#include "isis/inverted_file.h"
#include "isis/inverted_listing.h"
#include "isis/master_file.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vb::isis {
namespace {

namespace fs = std::filesystem;

// Starts vbisis with standard input and output redirected to files.
pid_t start(const std::vector<std::string>& arguments, const fs::path& in, const fs::path& out, const fs::path& err) {
    // The path is built in the parent before the fork, so parent and child each hold their own
    // copy and the child only has to redirect and exec.
    const std::string program = (test::binDir() / "vbisis").string();
    // In the parent, fork returns the child's id, which goes back to the caller at once. In the
    // child it returns 0, so only the child goes on to redirect its descriptors and run vbisis.
    pid_t pid = ::fork();
    if (pid != 0) return pid;
    // If a file cannot be opened, the child keeps the descriptor it inherited. Mode 0644 only
    // matters when O_CREAT makes a new file.
    auto redirect = [](const fs::path& path, int flags, int target) {
        int fd = ::open(path.c_str(), flags, 0644);
        if (fd >= 0) ::dup2(fd, target);
    };
    redirect(in, O_RDONLY, 0);
    // O_TRUNC makes each run replace the previous output, so err() reads only the messages of the
    // latest run that wrote err.txt.
    redirect(out, O_WRONLY | O_CREAT | O_TRUNC, 1);
    redirect(err, O_WRONLY | O_CREAT | O_TRUNC, 2);
    // argv[0] is the program path, then the arguments, then the null pointer that execv needs to
    // find the end. The pointers stay valid because the strings live in the child until execv
    // replaces it.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

// Exit status, or 128 + signal.
int finish(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A normal exit gives its code. A death by signal gives 128 plus the signal, so a SIGKILL
    // reads as 137 and can never be mistaken for success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int vbisis(const std::vector<std::string>& arguments, const fs::path& in, const fs::path& err) {
    // Only standard error is kept; the tool's normal output is thrown away.
    return finish(start(arguments, in, "/dev/null", err));
}

// A listing of `count` records whose field 1 names the version; field 2
// pads each record to about `size` bytes.
std::string listing(const std::string& version, int count, std::size_t size = 40) {
    // Each record declares its field lengths in bytes so the loader reads them exactly. For
    // example, listing("old", 1) gives "record 1 active", "field 1 5 old 1", "field 2 40" followed
    // by forty 'b' characters, then "end" and "eof".
    std::string text;
    for (int mfn = 1; mfn <= count; ++mfn) {
        const std::string name = version + " " + std::to_string(mfn);
        // The padding letter changes with the MFN ('a' + 1 % 26 is 'b' for record 1), so records
        // differ in content as well as in number.
        const std::string padding(size, static_cast<char>('a' + mfn % 26));
        text += "record " + std::to_string(mfn) + " active\nfield 1 " + std::to_string(name.size()) + " " + name +
                "\nfield 2 " + std::to_string(padding.size()) + " " + padding + "\nend\n";
    }
    return text + "eof\n";
}

// "version count" of what the database holds, or what went wrong.
std::string stored(const fs::path& base) {
    // The check opens the database read-only, so it never changes the files it is judging.
    auto file = MasterFile::open(FileSystem::real(), base, {.readOnly = true});
    if (!file) return "cannot open: " + file.message();
    std::string version;
    // nextMfn() minus one is taken as the number of records to check.
    const int count = (*file)->nextMfn() - 1;
    for (Mfn mfn = 1; mfn <= count; ++mfn) {
        auto record = (*file)->read(mfn);
        if (!record) return "cannot read: " + record.message();
        const std::string name = *record->occurrence(1, 1);
        // For "new 17", first is "new". The record only passes if its number equals its MFN, so a
        // record stored in the wrong place is reported.
        const std::string first = name.substr(0, name.find(' '));
        if (name != first + " " + std::to_string(mfn)) return "record " + std::to_string(mfn) + " is " + name;
        // Every record must carry the same version word; a mix of two versions would mean a
        // half-applied load.
        if (mfn > 1 && first != version) return "mixed: " + version + " and " + first;
        version = first;
    }
    return version + " " + std::to_string(count);
}

std::string index(const fs::path& base) {
    // The whole dictionary listing becomes one string, so two index states can be compared for
    // equality.
    auto file = InvertedFile::open(base);
    if (!file) return "cannot open: " + file.message();
    std::ostringstream out;
    if (Status listed = writeDictionaryListing(*file, "", out); !listed) return "cannot list: " + listed.message();
    return out.str();
}

// Files a finished or recovered change must not leave behind.
std::vector<std::string> strayFiles(const fs::path& folder) {
    std::vector<std::string> stray;
    // The lock file (~lock) is not in this list, because it may stay behind; the full-disk test
    // expects it to remain.
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find("~new") != std::string::npos || name.find("~commit") != std::string::npos ||
            name.find("~run") != std::string::npos || name.ends_with(".tmp"))
            stray.push_back(name);
    }
    return stray;
}

class StoreProcesses : public testing::Test {
protected:
    // Each test runs the built tool, so a missing binary fails the test rather than skipping it.
    void SetUp() override { ASSERT_TRUE(fs::exists(test::binDir() / "vbisis")) << "build the vbisis target first"; }
    fs::path file(const std::string& name, const std::string& content) {
        test::writeFile(m_dir / name, content);
        return m_dir / name;
    }
    // err.txt is truncated by each run that writes to it, so this returns only the last run's
    // messages.
    std::string err() { return test::readFile(m_dir / "err.txt"); }
    test::TempDir m_dir;
};

TEST_F(StoreProcesses, ALoadKilledAtAnyMomentLeavesTheOldOrTheNewDatabase) {
    const fs::path base = m_dir / "db", oldListing = file("old.txt", listing("old", 3)),
                   newListing = file("new.txt", listing("new", 4000, 300));
    // How long an uninterrupted load takes, to spread the kills over it.
    const auto begin = std::chrono::steady_clock::now();
    // This first, uninterrupted load is timed so the kills can be spread over a real load, and it
    // also proves the new listing loads cleanly.
    ASSERT_EQ(vbisis({"load", base.string()}, newListing, m_dir / "err.txt"), 0) << err();
    const auto duration = std::chrono::steady_clock::now() - begin;
    // The fixed seed makes the sleep times the same on every run, so a failing attempt can be
    // repeated.
    std::mt19937 random(26);
    bool sawOld = false, sawNew = false;
    for (int attempt = 0; attempt < 12; ++attempt) {
        // Each attempt starts again from the three-record old database.
        ASSERT_EQ(vbisis({"load", base.string()}, oldListing, m_dir / "err.txt"), 0) << err();
        const pid_t pid = start({"load", base.string()}, newListing, "/dev/null", "/dev/null");
        // The sleep is 0 to 1.2 times the measured load time. Factors above 1 let some loads
        // finish before the kill, which exercises the status-0 branch.
        std::this_thread::sleep_for(duration * std::uniform_real_distribution<>(0.0, 1.2)(random));
        ::kill(pid, SIGKILL);
        // The status is 137 if the kill landed, or 0 if the load had already finished.
        const int status = finish(pid);
        const std::string found = stored(base);
        // Any state other than the whole old or the whole new database is a failure.
        EXPECT_TRUE(found == "old 3" || found == "new 4000") << found << " after a kill, attempt " << attempt;
        // A load that reported success before the kill must have left the new content.
        if (status == 0) {
            EXPECT_EQ(found, "new 4000") << "the load said it succeeded";
        }
        // Checked after every attempt, including killed ones, once stored() has opened the
        // database.
        EXPECT_EQ(strayFiles(m_dir.path()), std::vector<std::string>());
        sawOld |= found == "old 3";
        sawNew |= found == "new 4000";
    }
    // Only the old state is required to appear, which shows that at least one kill came before the
    // commit.
    EXPECT_TRUE(sawOld) << "no kill landed before the commit point";
}

TEST_F(StoreProcesses, AnInversionKilledAtAnyMomentLeavesTheOldOrTheNewIndex) {
    const fs::path base = m_dir / "db";
    // 3000 small records make an inversion long enough to be interrupted.
    ASSERT_EQ(vbisis({"load", base.string()}, file("db.txt", listing("v", 3000, 10)), m_dir / "err.txt"), 0) << err();
    // The two field-select tables differ only in the field they take, so they give different
    // indexes; the assertion below confirms it.
    const fs::path oldFst = file("old.fst", "1 0 v2\n"), newFst = file("new.fst", "1 0 v1\n");
    ASSERT_EQ(vbisis({"invert", base.string(), newFst.string()}, "/dev/null", m_dir / "err.txt"), 0) << err();
    const std::string after = index(base);
    const auto begin = std::chrono::steady_clock::now();
    ASSERT_EQ(vbisis({"invert", base.string(), oldFst.string()}, "/dev/null", m_dir / "err.txt"), 0) << err();
    const auto duration = std::chrono::steady_clock::now() - begin;
    const std::string before = index(base);
    ASSERT_NE(before, after);
    // A fixed seed, as in the load test, so the kill times repeat.
    std::mt19937 random(4);
    bool sawOld = false;
    for (int attempt = 0; attempt < 12; ++attempt) {
        // The old index is rebuilt before each attempt, so every kill interrupts a change from old
        // to new.
        ASSERT_EQ(vbisis({"invert", base.string(), oldFst.string()}, "/dev/null", m_dir / "err.txt"), 0) << err();
        const pid_t pid = start({"invert", base.string(), newFst.string()}, "/dev/null", "/dev/null", "/dev/null");
        std::this_thread::sleep_for(duration * std::uniform_real_distribution<>(0.0, 1.2)(random));
        ::kill(pid, SIGKILL);
        const int status = finish(pid);
        const std::string found = index(base);
        // Only the first 200 characters of a wrong listing are printed, to keep the failure
        // message short.
        EXPECT_TRUE(found == before || found == after) << found.substr(0, 200) << " after a kill, attempt " << attempt;
        if (status == 0) {
            EXPECT_EQ(found, after) << "the inversion said it succeeded";
        }
        EXPECT_EQ(strayFiles(m_dir.path()), std::vector<std::string>());
        sawOld |= found == before;
    }
    EXPECT_TRUE(sawOld) << "no kill landed before the commit point";
}

TEST_F(StoreProcesses, TwoLoadsRacingStoreOneListingWholeAndSaySo) {
    const fs::path base = m_dir / "db", first = file("a.txt", listing("alpha", 1500, 200)),
                   second = file("b.txt", listing("beta", 1400, 200));
    for (int round = 0; round < 6; ++round) {
        // Both loads start before either is waited for, so they run at the same time on the same
        // database.
        const pid_t a = start({"load", base.string()}, first, "/dev/null", m_dir / "a.err");
        const pid_t b = start({"load", base.string()}, second, "/dev/null", m_dir / "b.err");
        const int statusA = finish(a), statusB = finish(b);
        const std::string found = stored(base);
        // Whichever content is stored must belong to a load that exited with 0, and it must be
        // whole.
        EXPECT_TRUE((statusA == 0 && found == "alpha 1500") || (statusB == 0 && found == "beta 1400"))
            << found << ", exit statuses " << statusA << " and " << statusB;
        // A load that failed must say it lost the race, not fail for some other reason.
        for (const auto& [status, errors] : {std::pair{statusA, m_dir / "a.err"}, std::pair{statusB, m_dir / "b.err"}})
            if (status != 0) {
                EXPECT_NE(test::readFile(errors).find("is being changed by another program"), std::string::npos)
                    << test::readFile(errors);
            }
    }
}

TEST_F(StoreProcesses, ReadersOpeningDuringLoadsNeverUndoThem) {
    const fs::path base = m_dir / "db";
    for (int round = 0; round < 6; ++round) {
        const std::string version = "v" + std::to_string(round);
        // l.txt is rewritten with this round's version before the writer starts, so each round's
        // expected content differs.
        const pid_t writer = start({"load", base.string()}, file("l.txt", listing(version, 800, 400)), "/dev/null",
                                   m_dir / "err.txt");
        int status = -1;
        while (::waitpid(writer, &status, WNOHANG) == 0) (void)vbisis({"count", base.string()}, "/dev/null", "/dev/null");
        // status holds the result of the waitpid call that found the writer finished.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << err();
        EXPECT_EQ(stored(base), version + " 800") << "round " << round;
    }
}

TEST_F(StoreProcesses, ALoadThatCannotBeReadOrStoredKeepsTheOldDatabase) {
    const fs::path base = m_dir / "db";
    ASSERT_EQ(vbisis({"load", base.string()}, file("old.txt", listing("old", 3)), m_dir / "err.txt"), 0) << err();
    fs::create_directory(m_dir / "folder");
    // Each case pairs an input that must fail with the message the tool must give for it.
    const struct {
        const char* what;
        fs::path input;
        const char* message;
    } cases[] = {
        {"a record too long to store", file("long.txt", listing("new", 2, 40000)), "more than the 32767 bytes"},
        {"standard input is a folder", m_dir / "folder", "cannot read the listing"},
    };
    for (const auto& failure : cases) {
        // Exit status 1 marks a failure caused by the input or by storing.
        EXPECT_EQ(vbisis({"load", base.string()}, failure.input, m_dir / "err.txt"), 1) << failure.what;
        EXPECT_NE(err().find(failure.message), std::string::npos) << failure.what << ": " << err();
        EXPECT_EQ(stored(base), "old 3") << failure.what;
    }
    // A format file named with '@' that is a folder must also fail with status 1 and its own
    // message.
    EXPECT_EQ(vbisis({"format", base.string(), "1", "@" + (m_dir / "folder").string()}, "/dev/null", m_dir / "err.txt"), 1);
    EXPECT_NE(err().find("cannot read the format file"), std::string::npos) << err();
}

// A 1 MiB file system of its own (a private mount namespace), too small for
// the new database.
TEST_F(StoreProcesses, AFullDiskKeepsTheOldDatabaseAndFailsTheLoad) {
    // This probe checks that a user and mount namespace can be created here; without one the tmpfs
    // cannot be mounted, so the test is skipped.
    if (std::system("unshare -r -m true 2>/dev/null") != 0) GTEST_SKIP() << "cannot mount a small file system here (unshare -r -m is not allowed)";
    // The new listing's padding alone is 3000 × 500 bytes, about 1.5 MB, which cannot fit on the 1
    // MiB file system.
    const fs::path mount = m_dir / "small", oldListing = file("old.txt", listing("old", 3)),
                   newListing = file("new.txt", listing("new", 3000, 500));
    fs::create_directory(mount);
    const std::string vbisisPath = (test::binDir() / "vbisis").string(), base = (mount / "db").string();
    // In order, the script mounts the tmpfs, loads the old listing, loads the new one, counts and
    // lists the files. The second load is wrapped in braces with "echo $?" so its failure is
    // recorded without breaking the && chain. Results are written to m_dir, outside the mount.
    const std::string script = "mount -t tmpfs -o size=1m tmpfs " + mount.string() + " && " + vbisisPath + " load " +
                               base + " < " + oldListing.string() + " && { " + vbisisPath + " load " + base + " < " +
                               newListing.string() + " 2> " + (m_dir / "err.txt").string() + "; echo $? > " +
                               (m_dir / "status.txt").string() + "; } && " + vbisisPath + " count " + base + " > " +
                               (m_dir / "count.txt").string() + " && ls " + mount.string() + " > " +
                               (m_dir / "files.txt").string();
    // The script runs inside the namespace, so the mount exists only there. The single quotes
    // around it mean the paths must not contain a single quote.
    ASSERT_EQ(std::system(("unshare -r -m sh -c '" + script + "'").c_str()), 0);
    EXPECT_EQ(test::readFile(m_dir / "status.txt"), "1\n");
    EXPECT_NE(err().find("No space left on device"), std::string::npos) << err();
    EXPECT_EQ(test::readFile(m_dir / "count.txt"), "3\n");
    // After the failed load, only the old database files and the lock remain.
    EXPECT_EQ(test::readFile(m_dir / "files.txt"), "db.mst\ndb.xrf\ndb~lock\n");
}

}  // namespace
}  // namespace vb::isis
