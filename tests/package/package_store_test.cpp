// The stored packages: what a package folder holds, reading back what was
// written for every kind, names in any letter case, deleting only a
// package's own files, and saves stopped at every write step.
#include "package/package_store.h"

#include "isis/file_system.h"
#include "package/package_name.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace vb::package {
namespace {

namespace fs = std::filesystem;

PackageData wantAd(const std::string& name) {
    PackageData data;
    data.name = name;
    data.kind = kWantAd;
    data.createDate = "20261213";
    data.labelId = 3;
    data.labelName = "Avery 5160";
    data.resume = "{\\rtf1 resume}";
    data.cover = "{\\rtf1 Dear Ms. Bell:\\par letter}";
    data.facts = {"Sales Engineer", "SE-42", "The Daily #1 <News>", "Acme | Sons", "Ann Bell", "Head of 'People'",
                  "1 Main Street\nSpringfield, IL 62701"};
    data.targets = {{2, "Acme | Sons"}};
    return data;
}

PackageData manyCompanies(const std::string& name, int count) {
    PackageData data;
    data.name = name;
    data.kind = kDatabaseCompanies;
    data.createDate = "20261201";
    data.printDate = "20261212";
    data.resume = "{\\rtf1 résumé}";
    data.cover = "{\\rtf1 [@greeting]\\par [@company_name]}";
    for (int i = 1; i <= count; ++i) data.targets.push_back({i * 3, "Company " + std::to_string(i)});
    return data;
}

class PackageStoreTest : public ::testing::Test {
protected:
    test::TempDir dir;
    fs::path folder = dir / "d";
    PackageStore store{folder};
    void SetUp() override { fs::create_directories(folder); }
};

TEST_F(PackageStoreTest, EveryKindReadsBackAsWritten) {
    PackageData solicitation = wantAd("Direct");
    solicitation.kind = kDirectSolicitation;
    solicitation.facts.jobTitle = solicitation.facts.refCode = solicitation.facts.postedIn = "";
    for (const PackageData& data : {wantAd("Want ad"), manyCompanies("Many", 40), solicitation}) {
        ASSERT_TRUE(store.Save(data).ok()) << data.name;
        auto loaded = store.Load(data.name);
        ASSERT_TRUE(loaded.ok()) << loaded.message();
        EXPECT_EQ(*loaded, data) << data.name;
    }
    EXPECT_EQ(store.ListPackages(), (std::vector<std::string>{"Direct", "Many", "Want ad"}));
}

TEST_F(PackageStoreTest, TwoThousandLongTargetNamesAreKept) {
    PackageData data = manyCompanies("Largest", static_cast<int>(kMaxTargetCompanies));
    for (Target& target : data.targets) target.name += " " + std::string(60, 'n') + " Holdings Incorporated";
    ASSERT_TRUE(store.Save(data).ok());
    auto loaded = store.Load("Largest");
    ASSERT_TRUE(loaded.ok()) << loaded.message();
    EXPECT_EQ(loaded->targets, data.targets);
}

TEST_F(PackageStoreTest, ReservedCharactersAreDroppedAndTheFilesHaveThePackageLayout) {
    PackageData data = wantAd("Acme");
    data.facts.companyName = "Acme^x §Ltd";
    ASSERT_TRUE(store.Save(data).ok());
    EXPECT_EQ(store.Load("Acme")->facts.companyName, "Acmex Ltd");
    for (const char* file : {"Acme.mst", "Acme.xrf", "Acme.cnt", "Acme.n01", "Acme.n02", "Acme.l01", "Acme.l02",
                             "Acme.ifp", "Acme_cv.rtf", "Acme_cover.rtf"})
        EXPECT_TRUE(fs::exists(folder / "Acme" / file)) << file;
    EXPECT_EQ(test::readFile(folder / "Acme" / "Acme_cv.rtf"), data.resume);
    for (const auto& entry : fs::directory_iterator(folder / "Acme"))
        EXPECT_EQ(entry.path().filename().string().find("~new"), std::string::npos) << entry.path();
}

TEST_F(PackageStoreTest, AFolderLackingOneOfItsFiveFilesIsNoPackage) {
    for (const char* missing : {"x.mst", "x.xrf", "x.ifp", "x_cover.rtf", "x_cv.rtf"}) {
        PackageData data = wantAd("x");
        ASSERT_TRUE(store.Save(data).ok());
        fs::remove(folder / "x" / missing);
        EXPECT_FALSE(store.IsStoredPackage("x")) << missing;
        EXPECT_TRUE(store.ListPackages().empty()) << missing;
        EXPECT_FALSE(store.FindPackage("x")) << missing;
    }
    fs::create_directories(folder / ".." / "escape");
    EXPECT_FALSE(store.IsStoredPackage(".."));
}

TEST_F(PackageStoreTest, NamesAreFoundInAnyLetterCase) {
    ASSERT_TRUE(store.Save(wantAd("Acme")).ok());
    auto loaded = store.Load("ACME");
    ASSERT_TRUE(loaded.ok()) << loaded.message();
    EXPECT_EQ(loaded->name, "Acme");
    EXPECT_EQ(store.FindPackage("aCmE"), "Acme");
    // Another spelling is the same package, never a second folder.
    const Status other = store.Save(wantAd("acme"));
    EXPECT_FALSE(other.ok());
    EXPECT_EQ(other.error().code, kPackageExists);
    EXPECT_FALSE(fs::exists(folder / "acme"));
}

TEST_F(PackageStoreTest, EveryEntryPointRefusesUnsafeNames) {
    for (const std::string name : {"../outside", "..", "a/b", ".hidden", "nul"}) {
        EXPECT_FALSE(store.Save(wantAd(name)).ok()) << name;
        EXPECT_FALSE(store.Load(name).ok()) << name;
        EXPECT_FALSE(store.Delete(name).ok()) << name;
    }
    EXPECT_FALSE(fs::exists(dir / "outside"));
}

TEST_F(PackageStoreTest, DeleteRemovesOnlyThePackagesOwnFiles) {
    ASSERT_TRUE(store.Save(wantAd("Acme")).ok());
    ASSERT_TRUE(store.Save(wantAd("Other")).ok());
    test::writeFile(folder / "Acme" / "notes.txt", "mine");
    ASSERT_TRUE(store.Delete("acme").ok());
    EXPECT_FALSE(store.FindPackage("Acme"));
    EXPECT_EQ(test::readFile(folder / "Acme" / "notes.txt"), "mine");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "Acme"), fs::directory_iterator()), 1);
    EXPECT_TRUE(store.FindPackage("Other"));

    ASSERT_TRUE(store.Delete("Other").ok());
    EXPECT_FALSE(fs::exists(folder / "Other"));  // nothing else was in it

    fs::create_directories(folder / "Photos");
    test::writeFile(folder / "Photos" / "Photos.mst", "not a package");
    const Status refused = store.Delete("Photos");
    EXPECT_EQ(refused.error().code, kNotAPackage);
    EXPECT_TRUE(fs::exists(folder / "Photos" / "Photos.mst"));
    EXPECT_EQ(store.Delete("Nobody").error().code, kPackageMissing);
}

// A save stopped after every possible number of write steps leaves the old
// package or the new one, whole; the next save then succeeds.
TEST_F(PackageStoreTest, AnInterruptedSaveLeavesTheOldOrTheNewPackage) {
    const PackageData before = manyCompanies("Acme", 30);
    PackageData after = manyCompanies("Acme", 45);
    after.resume = "{\\rtf1 new resume}";
    after.cover = "{\\rtf1 new cover [@greeting]}";
    after.printDate = "";

    isis::FaultInjectingFileSystem counting(isis::FileSystem::real());
    ASSERT_TRUE(PackageStore(folder, counting).Save(before).ok());
    const int steps = counting.operations();
    ASSERT_GT(steps, 10);

    int sawOld = 0, sawNew = 0;
    for (int allowed = 0; allowed < steps + 5; ++allowed) {
        ASSERT_TRUE(store.Save(before).ok()) << allowed;
        isis::FaultInjectingFileSystem faulty(isis::FileSystem::real(), allowed);
        const Status saved = PackageStore(folder, faulty).Save(after);
        if (!saved.ok()) {
            EXPECT_NE(saved.message().find("could not be saved"), std::string::npos) << saved.message();
        }
        auto loaded = store.Load("Acme");
        ASSERT_TRUE(loaded.ok()) << "after " << allowed << " steps: " << loaded.message();
        if (*loaded == before) {
            ++sawOld;
            EXPECT_FALSE(saved.ok()) << "reported success but kept the old package after " << allowed << " steps";
        } else {
            EXPECT_EQ(*loaded, after) << "a mix after " << allowed << " steps";
            ++sawNew;
        }
        for (const auto& entry : fs::directory_iterator(folder / "Acme")) {
            const std::string file = entry.path().filename().string();
            EXPECT_TRUE(file.find("~new") == std::string::npos && file.find("~commit") == std::string::npos)
                << file << " left after " << allowed << " steps";
        }
    }
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0);
}

}  // namespace
}  // namespace vb::package
