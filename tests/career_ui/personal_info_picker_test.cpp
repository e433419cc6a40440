// The résumé-content picker on its own: the initial selection by job-search
// situation, the checking rules, and what CommitToShelf puts on shelf 1.
#include "career/ui/personal_info_picker.h"
#include "career_ui_fixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <chrono>

namespace vb::career::ui {
namespace {

using namespace std::chrono;

// open builds the picker from the record as it stands, so the tests store their fields first; the
// initial checks follow the job-search flags stored with it.
class PickerFixture : public test::CareerRecordFixture {
protected:
    CVPersonalInfoPicker& open() {
        m_picker = std::make_unique<CVPersonalInfoPicker>(m_tree, m_title, m_contents, m_info->Space(), m_texts);
        return *m_picker;
    }
    // Node finds a tree item by its key; an item counts only when fully checked, not partly
    // checked.
    bool checked(const char* key) { return m_picker->Node(QString::fromLatin1(key))->checkState(0) == Qt::Checked; }

    QTreeWidget m_tree;
    QLineEdit m_title;
    QPlainTextEdit m_contents;
    foundation::StringTable m_texts = *foundation::StringTable::FromResource();
    foundation::MemorySettings m_settings;
    // A fixed clock, so CommitToShelf sees the same time on every run.
    foundation::FixedClock m_clock{year{2026} / December / 12};
    std::unique_ptr<CVPersonalInfoPicker> m_picker;
};

TEST_F(PickerFixture, NearFiftySelectsJobsAndExtrasButNotRelatedExperienceOrReferences) {
    storeRecord({{10, "^nAnn^aBell"}, {24, "ann@example.org"}, {20, "^tHome^z555 0100"}, {41, "^bBA^a1990"},
                 {42, "^bFirst aid^a2020"}, {50, "Steady and experienced."}, {60, "^tPolish^zNative"},
                 {61, "^tExcel^zExpert"}, {52, "^jClerk^cShop A"}, {52, "^jManager^cShop B"}, {43, "^cLibrary"},
                 {54, "^nJo^aRay"}, {62, "^dOn filing"}, {63, "^aExpo"}, {67, "Award"}, {66, "Choir"},
                 {68, "Two years in Lyon"}, {102, "nil"}, {103, "nil"}, {104, "t"}});
    open();
    // Contact data: every leaf with content (the group stays unchecked while address and web site are empty).
    for (const char* key : {"name", "email", "phone", "college", "courses", "skills", "profile", "employment_experience",
                            "activities", "international_exposure", "events", "honors"})
        EXPECT_TRUE(checked(key)) << key;
    for (const char* key : {"personal_data", "address", "professional_experience", "references", "publications"})
        EXPECT_FALSE(checked(key)) << key;
    // Each job leaf is titled from its ^j and ^c sub-fields joined by a comma.
    QTreeWidgetItem* jobs = m_picker->Node(QStringLiteral("employment_experience"));
    ASSERT_EQ(jobs->childCount(), 2);
    EXPECT_EQ(jobs->child(1)->text(0), QStringLiteral("Manager, Shop B"));
    EXPECT_EQ(jobs->child(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(jobs->child(1)->checkState(0), Qt::Checked);

    // Unchecking one job unchecks its group and every ancestor; checking it again restores them.
    m_picker->setChecked(*jobs->child(0), false);
    // setChecked also shows the item, so the title box takes the unchecked job's leaf text.
    EXPECT_FALSE(checked("employment_experience"));
    EXPECT_FALSE(checked("work_history"));
    EXPECT_EQ(m_title.text(), QStringLiteral("Clerk, Shop A"));
    m_picker->setChecked(*jobs->child(0), true);
    EXPECT_TRUE(checked("employment_experience"));

    // CommitToShelf writes the checked items to record 1: both jobs, none of the tag 43 and 54
    // occurrences that the initial selection left out, and the 104 flag as stored.
    m_picker->CommitToShelf(m_settings, m_clock);
    const isis::Record& selection = m_info->Space().record(1);
    EXPECT_EQ(selection.occurrenceCount(52), 2);
    EXPECT_EQ(selection.occurrenceCount(43), 0);
    EXPECT_EQ(selection.occurrenceCount(54), 0);
    EXPECT_EQ(selection.occurrenceCount(104), 1);
}

// A prepared selection larger than a shelf is returned whole, and shelf 1
// is emptied instead of keeping the previous selection.
TEST_F(PickerFixture, APreparedSelectionLargerThanAShelfIsReturnedWhole) {
    // Twelve jobs with a 900-character ^e each make a full selection larger than one shelf.
    storeRecord({{10, "^nAnn^aBell"}, {102, "nil"}});
    isis::Record stored = m_info->Space().record(0);
    for (int i = 0; i < 12; ++i)
        stored.add(52, "^aSales^b2000^cFirm " + std::to_string(i) + "^e" + std::string(900, 'd') + "^f2001^jRep");
    ASSERT_TRUE(m_info->Space().put(0, std::move(stored)).ok());
    open();
    // A small selection is committed first, so record 1 is known to hold something before the
    // large commit.
    m_picker->setChecked(*m_picker->Node(QStringLiteral("root")), false);
    const isis::Record small = m_picker->CommitToShelf(m_settings, m_clock);
    ASSERT_GT(m_info->Space().record(1).fieldCount(), 0);
    m_picker->setChecked(*m_picker->Node(QStringLiteral("root")), true);
    // The large commit still returns all twelve jobs, each with a tag 2005 occurrence, while
    // record 1 ends with no fields at all.
    const isis::Record prepared = m_picker->CommitToShelf(m_settings, m_clock);
    EXPECT_EQ(prepared.occurrenceCount(52), 12);
    EXPECT_EQ(prepared.occurrenceCount(2005), 12);
    EXPECT_EQ(m_info->Space().record(1).fieldCount(), 0);
    EXPECT_LT(small.fieldCount(), prepared.fieldCount());
}

TEST_F(PickerFixture, NothingCheckedStillCopiesTheFlagsAndPrepares) {
    storeRecord({{10, "^nAnn^aBell"}, {102, "t"}, {107, "nil"}});
    open();
    // With the root unchecked no personal data is copied, yet the 102 and 107 flags are, and at
    // least one field tagged 1000 to 1031 is added.
    m_picker->setChecked(*m_picker->Node(QStringLiteral("root")), false);
    m_picker->CommitToShelf(m_settings, m_clock);
    const isis::Record& selection = m_info->Space().record(1);
    EXPECT_EQ(selection.occurrenceCount(10), 0);
    EXPECT_EQ(selection.occurrenceCount(102), 1);
    EXPECT_EQ(selection.occurrenceCount(107), 1);
    bool labels = false;
    for (const auto& field : selection.fields()) labels = labels || (field.tag >= 1000 && field.tag <= 1031);
    EXPECT_TRUE(labels);
}

TEST_F(PickerFixture, FirstJobTakesSecondaryEducationOnlyWithoutADegree) {
    // Secondary education under tag 40 and no degree under 41: the undergraduated group is
    // checked, and Show puts its first leaf's text into the contents box.
    storeRecord({{40, "^bHigh school diploma^a2024"}, {43, "^cLibrary"}, {102, "t"}});
    open();
    EXPECT_TRUE(checked("undergraduated"));
    EXPECT_TRUE(checked("professional_experience"));
    m_picker->Show(*m_picker->Node(QStringLiteral("undergraduated"))->child(0));
    EXPECT_TRUE(m_contents.toPlainText().contains(QStringLiteral("High school diploma")));
}

}  // namespace
}  // namespace vb::career::ui
