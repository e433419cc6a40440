#include "career/career_record.h"
#include "career/career_settings.h"
#include "career/old_version.h"
#include "career/personal_info.h"
#include "isis/file_system.h"
#include "isis/master_file.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace vb::career {
namespace {

namespace fs = std::filesystem;

class CareerStorage : public testing::Test {
protected:
    std::unique_ptr<CPersonalInfo> open(isis::FileSystem& files = isis::FileSystem::real()) {
        fs::create_directories(m_root.path() / "i18n/us/0");
        isis::IsisApplication app(m_root.path(), files);
        auto info = CPersonalInfo::Create(app);
        EXPECT_TRUE(info.ok()) << info.message();
        return info.ok() ? std::move(*info) : nullptr;
    }

    // Record 1 as the file holds it.
    isis::Record stored() {
        auto space = isis::Space::open(m_root.path() / "i18n/us/0/0");
        EXPECT_TRUE(space.ok()) << space.message();
        auto record = space->masterFile().read(1);
        EXPECT_TRUE(record.ok()) << record.message();
        return *record;
    }

    // Shelf 0 of an open record, replaced by a record with these fields.
    static void edit(CPersonalInfo& info, std::initializer_list<std::pair<isis::Tag, std::string>> fields) {
        isis::Record record = info.Space().record(0);
        for (const auto& [tag, value] : fields) record.add(tag, value);
        ASSERT_TRUE(info.Space().put(0, std::move(record)).ok());
    }

    test::TempDir m_root;
    foundation::StringTable m_texts = *foundation::StringTable::FromResource();
};

TEST_F(CareerStorage, NewInstallationCreatesRecordWithIdentifierOnly) {
    isis::IsisApplication app(m_root.path());
    CPersonalInfoComposite composite(app, m_texts);
    ASSERT_TRUE(composite.OpenErrors().empty()) << composite.OpenErrors()[0].message;
    EXPECT_TRUE(composite.IsEmpty());
    EXPECT_EQ(composite.JobSearchSituation(), 3);
    EXPECT_EQ(composite.Name(), "");

    const auto record = stored();
    ASSERT_EQ(record.fieldCount(), 1);
    EXPECT_EQ(record.fields()[0].tag, 9000);
    EXPECT_EQ(record.fields()[0].value.size(), 32u);
    auto* info = composite.ActiveRecord();
    EXPECT_EQ(info->Space().shelfCount(), 2);
    EXPECT_EQ(info->Space().shelfSize(1), 32767);
    EXPECT_EQ(info->Space().fieldCount(1), 0);
}

TEST_F(CareerStorage, IdentifierIsAddedOnceAndKept) {
    {
        fs::create_directories(m_root.path() / "i18n/us/0");
        auto space = isis::Space::create(m_root.path() / "i18n/us/0/0");
        ASSERT_TRUE(space.ok()) << space.message();
        isis::Record record(1);
        record.add(10, "^nAnn^aBell");
        record.add(24, "ann@example.org");
        ASSERT_TRUE(space->put(0, record).ok());
        ASSERT_TRUE(space->write(0).ok());
    }
    auto info = open();
    EXPECT_FALSE(info->IsEmpty());
    EXPECT_EQ(info->Name(), "^nAnn^aBell");
    EXPECT_EQ(info->EMAIL(), "ann@example.org");
    const auto guid = FirstOccurrence(stored(), 9000);
    EXPECT_EQ(guid.size(), 32u);
    EXPECT_EQ(info->getRawData(), info->Space().dump(0));
    EXPECT_NE(info->getRawData().find("<9000>" + guid + "</9000>"), std::string::npos);

    info.reset();
    info = open();
    EXPECT_EQ(FirstOccurrence(info->Space().record(0), 9000), guid);
    EXPECT_EQ(stored().occurrenceCount(9000), 1);
}

TEST_F(CareerStorage, UnreadableFileIsNeitherOpenedNorReplaced) {
    const std::string garbage(700, 'x');
    test::writeFile(m_root.path() / "i18n/us/0/0.mst", garbage);
    test::writeFile(m_root.path() / "i18n/us/0/0.xrf", garbage);
    isis::IsisApplication app(m_root.path());
    CPersonalInfoComposite composite(app, m_texts);
    ASSERT_EQ(composite.OpenErrors().size(), 1u);
    EXPECT_EQ(composite.ActiveRecord(), nullptr);
    EXPECT_EQ(test::readFile(m_root.path() / "i18n/us/0/0.mst"), garbage);
}

TEST_F(CareerStorage, FolderThatCannotBeMadeIsReportedWithItsName) {
    test::writeFile(m_root.path() / "i18n", "a file where the folder should be");
    isis::IsisApplication app(m_root.path());
    CPersonalInfoComposite composite(app, m_texts);
    ASSERT_EQ(composite.OpenErrors().size(), 1u);
    EXPECT_EQ(composite.OpenErrors()[0].message, "The Career Information folder ( " +
                                                     (m_root.path() / "i18n/us/0").string() +
                                                     " ) could neither be found or created.\nReboot your computer and try again.");
    EXPECT_TRUE(composite.IsEmpty());
    EXPECT_FALSE(composite.Report().ok());
}

// The operating system's files as a read-only mount shows them: every
// change, lock files included, fails as the system says.
class ReadOnlyFileSystem : public isis::FileSystem {
public:
    Result<std::unique_ptr<isis::File>> open(const fs::path& path, isis::OpenMode mode) override {
        if (mode != isis::OpenMode::Read) return refused(path);
        return real().open(path, mode);
    }
    Status rename(const fs::path& from, const fs::path&) override { return refused(from).error(); }
    Status remove(const fs::path& path) override { return refused(path).error(); }
    bool exists(const fs::path& path) override { return real().exists(path); }
    Status syncFolder(const fs::path&) override { return {}; }
    std::vector<fs::path> list(const fs::path& folder) override { return real().list(folder); }
    std::string identity(const fs::path& path) override { return real().identity(path); }
    Result<std::unique_ptr<isis::FileLock>> tryLock(const fs::path& path, isis::LockRange, isis::LockKind) override {
        return refused(path).error();
    }

private:
    static Result<std::unique_ptr<isis::File>> refused(const fs::path& path) {
        return Result<std::unique_ptr<isis::File>>::failure("Cannot open " + path.string() + ": Read-only file system");
    }
};

TEST_F(CareerStorage, ReadOnlyFolderShowsTheRecordAndSaysWhyItCannotSave) {
    {
        auto info = open();
        edit(*info, {{10, "^nAnn^aBell"}});
        ASSERT_TRUE(info->Save().ok());
    }
    const std::string before = test::readFile(m_root.path() / "i18n/us/0/0.mst");
    ReadOnlyFileSystem readOnly;
    isis::IsisApplication app(m_root.path(), readOnly);
    CPersonalInfoComposite composite(app, m_texts);
    ASSERT_TRUE(composite.OpenErrors().empty()) << composite.OpenErrors()[0].message;
    CPersonalInfo* info = composite.ActiveRecord();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(composite.Name(), "^nAnn^aBell");
    EXPECT_TRUE(info->IsReadOnly());

    edit(*info, {{50, "Profile"}});
    const Status saved = info->Save();
    ASSERT_FALSE(saved.ok());
    EXPECT_TRUE(saved.message().starts_with("The career information can be read but not saved: ")) << saved.message();
    EXPECT_NE(saved.message().find("Read-only file system"), std::string::npos) << saved.message();
    EXPECT_EQ(test::readFile(m_root.path() / "i18n/us/0/0.mst"), before);

    // Where nothing was ever stored there is nothing to show.
    fs::remove_all(m_root.path() / "i18n/us/0");
    fs::create_directories(m_root.path() / "i18n/us/0");
    CPersonalInfoComposite empty(app, m_texts);
    EXPECT_EQ(empty.ActiveRecord(), nullptr);
    ASSERT_EQ(empty.OpenErrors().size(), 1u);
}

TEST_F(CareerStorage, SavedWizardRunRefreshesStateAndReport) {
    isis::IsisApplication app(m_root.path());
    CPersonalInfoComposite composite(app, m_texts);
    auto* info = composite.ActiveRecord();
    ASSERT_NE(info, nullptr);
    int builds = 0;
    info->SetReportBuilder([&](const isis::Record& record) {
        ++builds;
        return Result<std::string>("{\\rtf1 " + FirstOccurrence(record, 24) + "}");
    });
    int changes = 0;
    composite.OnPersonalInfoChanged([&](CPersonalInfoComposite& sender) {
        EXPECT_EQ(&sender, &composite);
        ++changes;
    });

    EXPECT_EQ(*composite.Report(), "{\\rtf1 }");
    EXPECT_EQ(*composite.Report(), "{\\rtf1 }");
    EXPECT_EQ(builds, 1);

    edit(*info, {{24, "ann@example.org"}, {103, "t"}});
    info->WizardFinished(false);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(composite.IsEmpty());

    ASSERT_TRUE(info->Save().ok());
    info->WizardFinished(true);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(composite.IsEmpty());
    EXPECT_EQ(composite.JobSearchSituation(), 1);
    EXPECT_EQ(*composite.Report(), "{\\rtf1 ann@example.org}");
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(FirstOccurrence(stored(), 24), "ann@example.org");
    EXPECT_EQ(stored().mfn(), 1);

    composite.SetActive(7);
    EXPECT_EQ(composite.Active(), 0);
}

TEST_F(CareerStorage, ReloadDropsUnsavedEdits) {
    auto info = open();
    edit(*info, {{50, "draft"}});
    ASSERT_TRUE(info->Reload().ok());
    EXPECT_EQ(info->Space().occurrenceCount(0, 50), 0);
    EXPECT_EQ(info->Space().occurrenceCount(0, 9000), 1);
}

// A save stopped after any number of file operations leaves the old record
// or the new one, never a mixture or an unreadable file.
TEST_F(CareerStorage, InterruptedSaveLeavesOldOrNewRecord) {
    {
        auto info = open();
        edit(*info, {{10, "^nAnn^aBell"}, {50, "Old profile"}});
        ASSERT_TRUE(info->Save().ok());
    }
    const isis::Record before = stored();
    isis::Record after = before;
    after.remove(50);
    after.add(50, "New profile, somewhat longer than the old one");
    after.add(52, "^aSales^jClerk^b1999^f2003");

    bool completed = false;
    int interrupted = 0;
    for (int budget = 0; !completed && budget < 200; ++budget) {
        {
            isis::FaultInjectingFileSystem faulty(isis::FileSystem::real());
            auto info = open(faulty);
            ASSERT_NE(info, nullptr);
            ASSERT_TRUE(info->Space().put(0, after).ok());
            faulty.failAfter(faulty.operations() + budget);
            const Status saved = info->Save();
            completed = !faulty.failed();
            interrupted += completed ? 0 : 1;
            EXPECT_EQ(saved.ok(), completed) << "budget " << budget << ": " << saved.message();
        }
        auto reopened = open();
        ASSERT_NE(reopened, nullptr) << "budget " << budget;
        const isis::Record& now = reopened->Space().record(0);
        EXPECT_TRUE(now.fields() == before.fields() || now.fields() == after.fields()) << "budget " << budget;
        if (completed) {
            EXPECT_EQ(now.fields(), after.fields());
        }
        if (now.fields() == after.fields() && !completed) {
            // The new state was committed before the failure: go back to the
            // old record so the next budget starts from the same place.
            ASSERT_TRUE(reopened->Space().put(0, before).ok());
            ASSERT_TRUE(reopened->Save().ok());
        }
    }
    EXPECT_TRUE(completed);
    EXPECT_GT(interrupted, 3);  // the save was stopped at several points
}

class Upgrade : public CareerStorage {
protected:
    void SetUp() override { ASSERT_TRUE(m_settings.CreateSection("Conf")); }

    void writeOldRecord(const isis::Record& record) {
        fs::create_directories(m_root.path() / "0");
        auto old = isis::Space::create(m_root.path() / "0/0", {.encoding = isis::TextEncoding::Windows1252});
        ASSERT_TRUE(old.ok()) << old.message();
        ASSERT_TRUE(old->put(0, record).ok());
        ASSERT_TRUE(old->write(0).ok());
    }

    foundation::MemorySettings m_settings;
};

TEST_F(Upgrade, CopiesTheOldRecordOnce) {
    isis::Record old(1);
    old.add(10, "^nJosé^aMüller");
    old.add(50, "R&D \\[Europe\\] <team>");
    writeOldRecord(old);
    {
        auto info = open();
        edit(*info, {{24, "current@example.org"}});
        ASSERT_TRUE(info->Save().ok());
    }

    isis::IsisApplication app(m_root.path());
    auto copied = GOldVersion::Upgrade(app, m_settings);
    ASSERT_TRUE(copied.ok()) << copied.message();
    EXPECT_TRUE(*copied);
    EXPECT_TRUE(ConfFlag(m_settings, "fCareerInfoUpgraded", false));
    auto record = stored();
    EXPECT_EQ(FirstOccurrence(record, 10), "^nJosé^aMüller");
    EXPECT_EQ(FirstOccurrence(record, 50), "R&D \x14" "Europe\x13 <team>");
    EXPECT_EQ(record.occurrenceCount(24), 0);  // the career information there is replaced

    auto info = open();
    edit(*info, {{24, "later@example.org"}});
    ASSERT_TRUE(info->Save().ok());
    info.reset();
    copied = GOldVersion::Upgrade(app, m_settings);
    ASSERT_TRUE(copied.ok());
    EXPECT_FALSE(*copied);
    EXPECT_EQ(FirstOccurrence(stored(), 24), "later@example.org");
}

TEST_F(Upgrade, NothingToDoWithoutOldFile) {
    isis::IsisApplication app(m_root.path());
    auto copied = GOldVersion::Upgrade(app, m_settings);
    ASSERT_TRUE(copied.ok());
    EXPECT_FALSE(*copied);
    EXPECT_FALSE(ConfFlag(m_settings, "fCareerInfoUpgraded", false));
}

TEST_F(Upgrade, UnreadableOldFileChangesNothing) {
    test::writeFile(m_root.path() / "0/0.mst", std::string(600, 'x'));
    test::writeFile(m_root.path() / "0/0.xrf", std::string(600, 'x'));
    {
        auto info = open();
        edit(*info, {{24, "current@example.org"}});
        ASSERT_TRUE(info->Save().ok());
    }
    isis::IsisApplication app(m_root.path());
    EXPECT_FALSE(GOldVersion::Upgrade(app, m_settings).ok());
    EXPECT_FALSE(ConfFlag(m_settings, "fCareerInfoUpgraded", false));
    EXPECT_EQ(FirstOccurrence(stored(), 24), "current@example.org");
}

}  // namespace
}  // namespace vb::career
