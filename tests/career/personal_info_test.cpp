#include "career/career_record.h"
#include "career/personal_info.h"

#include <gtest/gtest.h>

namespace vb::career {
namespace {

// Keeps the "master file" in memory and counts saves.
struct MemoryStoreState {
    std::optional<isis::Record> record;
    bool damaged = false;
    int saves = 0;
};

class MemoryStore final : public CareerStore {
public:
    explicit MemoryStore(MemoryStoreState& state) : m_state(state) {}
    Result<std::optional<isis::Record>> Load() override {
        if (m_state.damaged) return Result<std::optional<isis::Record>>::failure("0.mst is damaged.");
        return m_state.record;
    }
    Status Save(const isis::Record& record) override {
        ++m_state.saves;
        m_state.record = record;
        return {};
    }

private:
    MemoryStoreState& m_state;
};

std::unique_ptr<CPersonalInfo> open(MemoryStoreState& state) {
    auto info = CPersonalInfo::Create(std::make_unique<MemoryStore>(state));
    EXPECT_TRUE(info.ok()) << info.message();
    return info.ok() ? std::move(*info) : nullptr;
}

TEST(CPersonalInfo, NewInstallationCreatesRecordWithIdentifierOnly) {
    MemoryStoreState state;
    auto info = open(state);
    EXPECT_TRUE(info->IsEmpty());
    EXPECT_EQ(info->JobSearchSituation(), 3);
    EXPECT_EQ(info->Name(), "");
    ASSERT_TRUE(state.record.has_value());
    ASSERT_EQ(state.record->fieldCount(), 1);
    EXPECT_EQ(state.record->fields()[0].tag, 9000);
    EXPECT_EQ(state.record->fields()[0].value.size(), 32u);
    EXPECT_EQ(state.record->mfn(), 1);
    EXPECT_EQ(info->Shelf(1).fieldCount(), 0);
}

TEST(CPersonalInfo, IdentifierIsAddedOnceAndKept) {
    MemoryStoreState state;
    state.record = isis::Record(1);
    state.record->add(10, "^nAnn^aBell");
    state.record->add(24, "ann@example.org");
    auto info = open(state);
    EXPECT_EQ(state.saves, 1);
    const auto guid = FirstOccurrence(*state.record, 9000);
    EXPECT_FALSE(info->IsEmpty());
    EXPECT_EQ(info->Name(), "^nAnn^aBell");
    EXPECT_EQ(info->EMAIL(), "ann@example.org");
    EXPECT_EQ(info->getRawData(), "<10>^nAnn^aBell</10>\r\n<24>ann@example.org</24>\r\n<9000>" + guid + "</9000>\r\n");

    info = open(state);
    EXPECT_EQ(state.saves, 1);
    EXPECT_EQ(FirstOccurrence(info->Shelf(0), 9000), guid);
}

TEST(CPersonalInfo, UnreadableFileIsNeitherOpenedNorReplaced) {
    MemoryStoreState state;
    state.damaged = true;
    auto info = CPersonalInfo::Create(std::make_unique<MemoryStore>(state));
    ASSERT_FALSE(info.ok());
    EXPECT_EQ(info.message(), "0.mst is damaged.");
    EXPECT_EQ(state.saves, 0);
}

TEST(CPersonalInfo, SavedWizardRunRefreshesStateAndReport) {
    MemoryStoreState state;
    auto info = open(state);
    int builds = 0;
    info->SetReportBuilder([&](const isis::Record& stored) {
        ++builds;
        return Result<std::string>("{\\rtf1 " + FirstOccurrence(stored, 24) + "}");
    });
    int changes = 0;
    info->OnPersonalInfoChanged([&](CPersonalInfo&) { ++changes; });

    EXPECT_EQ(*info->Report(), "{\\rtf1 }");
    EXPECT_EQ(*info->Report(), "{\\rtf1 }");
    EXPECT_EQ(builds, 1);

    info->Shelf(0).add(24, "ann@example.org");
    info->WizardFinished(false);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(info->IsEmpty());

    ASSERT_TRUE(info->Save().ok());
    info->WizardFinished(true);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(info->IsEmpty());
    EXPECT_TRUE(info->IsReportStale());
    EXPECT_EQ(*info->Report(), "{\\rtf1 ann@example.org}");
    EXPECT_EQ(builds, 2);
}

TEST(CPersonalInfo, ReloadDropsUnsavedEdits) {
    MemoryStoreState state;
    auto info = open(state);
    info->Shelf(0).add(50, "draft");
    ASSERT_TRUE(info->Reload().ok());
    EXPECT_EQ(info->Shelf(0).occurrenceCount(50), 0);
    EXPECT_EQ(info->Shelf(0).occurrenceCount(9000), 1);
}

TEST(CPersonalInfoComposite, ForwardsToActiveRecordAndReraisesChanges) {
    MemoryStoreState state;
    state.record = isis::Record(1);
    state.record->add(103, "t");
    CPersonalInfoComposite composite([&](int type) -> Result<std::unique_ptr<CareerStore>> {
        EXPECT_EQ(type, 0);
        return std::unique_ptr<CareerStore>(std::make_unique<MemoryStore>(state));
    });
    EXPECT_TRUE(composite.OpenErrors().empty());
    EXPECT_EQ(composite.JobSearchSituation(), 1);
    composite.SetActive(7);
    EXPECT_EQ(composite.Active(), 0);

    CPersonalInfoComposite* sender = nullptr;
    composite.OnPersonalInfoChanged([&](CPersonalInfoComposite& c) { sender = &c; });
    composite.ActiveRecord()->WizardFinished(true);
    EXPECT_EQ(sender, &composite);
}

TEST(CPersonalInfoComposite, KeepsTheErrorOfATypeThatCannotBeOpened) {
    CPersonalInfoComposite composite([](int) -> Result<std::unique_ptr<CareerStore>> {
        return Result<std::unique_ptr<CareerStore>>::failure("The Career Information folder ( 0 ) could neither be found or created.");
    });
    ASSERT_EQ(composite.OpenErrors().size(), 1u);
    EXPECT_EQ(composite.ActiveRecord(), nullptr);
    EXPECT_TRUE(composite.IsEmpty());
    EXPECT_EQ(composite.JobSearchSituation(), 3);
    EXPECT_FALSE(composite.Report().ok());
}

}  // namespace
}  // namespace vb::career
