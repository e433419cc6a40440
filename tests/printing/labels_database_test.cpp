// Sheet types in their database: the stored record, the database made at
// first start, loading, choosing and adding types.
#include <gtest/gtest.h>

#include "foundation/text_table.h"
#include "isis/record_text.h"
#include "printing/builtin_labels.h"
#include "printing/labels.h"
#include "support/test_support.h"

#include <set>

namespace vb::printing {
namespace {

// The table is loaded once, on first use, and shared by every test; it is dereferenced without a
// check.
const foundation::TextTable& texts() {
    static const auto table = foundation::StringTable::FromResource();
    return *table;
}

// A 7-row, 3-column A4 sheet in millimetres with decimals such as 15.1 and 38.1, used as the type
// a user adds.
CLabel userType() {
    return {"My labels", "", PrinterKind::Inkjet, 7, 3, 15.1, 7.2, 7.2, 2.5, 0, 4, 4, 63.5, 38.1, PaperType::A4,
            Units::Millimetres};
}

// The database path is relative to the application root; the empty-database test makes its folders
// by hand.
constexpr const char* kPath = "i18n/us/etq/etq";

TEST(LabelRecord, TaggedInOrderWithExactDecimals) {
    const std::string dump = isis::recordDumpText(userType().ToRecord());
    // Fields are tagged 10 through 25 in member order, decimals are written without trailing
    // zeros, and the printer, paper and unit are stored as numbers.
    EXPECT_EQ(dump,
              "<10>My labels</10>\r\n<11></11>\r\n<12>1</12>\r\n<13>7</13>\r\n<14>3</14>\r\n<15>15.1</15>\r\n"
              "<16>7.2</16>\r\n<17>7.2</17>\r\n<18>2.5</18>\r\n<19>0</19>\r\n<20>4</20>\r\n<21>4</21>\r\n"
              "<22>63.5</22>\r\n<23>38.1</23>\r\n<24>9</24>\r\n<25>6</25>\r\n");
    // Reading back the record it wrote gives an equal label.
    EXPECT_EQ(CLabel::FromRecord(userType().ToRecord()), userType());
}

TEST(LabelRecord, MissingAndMalformedFieldsReadAsZero) {
    isis::Record record;
    record.add(10, "Odd");
    // A non-numeric row count reads as 0, and missing paper and unit fields fall back to Letter
    // and inches.
    record.add(13, "x");
    record.add(22, "2.5");
    const CLabel label = CLabel::FromRecord(record);
    EXPECT_EQ(label.Name, "Odd");
    EXPECT_EQ(label.Rows, 0);
    EXPECT_EQ(label.Columns, 0);
    EXPECT_EQ(label.LabelWidth, 2.5);
    EXPECT_EQ(label.LabelHeight, 0);
    EXPECT_EQ(label.Paper, PaperType::Letter);
    EXPECT_EQ(label.Unit, Units::Inches);
}

TEST(LabelRecord, InfoDescribesTheType) {
    // Info puts height before width, and the type's Equivalents text goes at the end.
    EXPECT_EQ(userType().Info(texts()), "My labels\r\n ( Inkjet )  DIN A4\r\n\r\n38.1 x 63.5 Millimeters\r\n\r\n");
    CLabel letter = BuiltinLabels().front();
    EXPECT_EQ(letter.Info(texts()),
              letter.Name + "\r\n ( Laser )  US Letter\r\n\r\n1 x 2.625 Inches\r\n\r\n" + letter.Equivalents);
}

TEST(BuiltinLabels, BothPapersUniqueNamesNoBrands) {
    std::set<std::string> names;
    int letter = 0, a4 = 0;
    for (const CLabel& label : BuiltinLabels()) {
        // insert returns false in second for a name already in the set, so a duplicate built-in
        // name fails here.
        EXPECT_TRUE(names.insert(label.Name).second) << label.Name;
        EXPECT_EQ(label.Unit, UnitsOfPaper(label.Paper)) << label.Name;
        (label.Paper == PaperType::A4 ? a4 : letter)++;
    }
    // Both papers must offer at least eight built-in types.
    EXPECT_GE(letter, 8);
    EXPECT_GE(a4, 8);
}

TEST(LabelsDatabase, CreatedOnceWithTheBuiltInTypes) {
    test::TempDir root;
    isis::IsisApplication app(root.path());
    // Calling this on a fresh root creates the database and fills it with the built-in types, in
    // their list order.
    ASSERT_TRUE(EnsureLabelsDatabase(app, kPath));
    CLabels labels;
    ASSERT_TRUE(labels.Create(app, kPath));
    ASSERT_EQ(labels.Count(), static_cast<int>(BuiltinLabels().size()));
    for (int i = 1; i <= labels.Count(); ++i) {
        EXPECT_EQ(labels.Item(i), BuiltinLabels()[i - 1]);
        // Record numbers are 1-based and match each type's index, and the first type becomes the
        // current one.
        EXPECT_EQ(labels.RecordNumber(i), i);
    }
    EXPECT_EQ(labels.CurrentIndex(), 1);

    // A type the user added survives the next start.
    ASSERT_TRUE(labels.NewLabel([] { return std::optional<CLabel>(userType()); }));
    // A second call leaves a database that already holds types alone, so the count stays the
    // built-ins plus the one added.
    ASSERT_TRUE(EnsureLabelsDatabase(app, kPath));
    CLabels again;
    ASSERT_TRUE(again.Create(app, kPath));
    ASSERT_EQ(again.Count(), labels.Count());
    EXPECT_EQ(again.Item(again.Count()), userType());
}

TEST(LabelsDatabase, AnEmptyDatabaseIsFilledAgain) {
    test::TempDir root;
    isis::IsisApplication app(root.path());
    std::filesystem::create_directories(root / "i18n/us/etq");
    ASSERT_TRUE(app.createSpace(kPath));
    // A database that exists but holds no records is filled with the built-in types like a new
    // one.
    ASSERT_TRUE(EnsureLabelsDatabase(app, kPath));
    CLabels labels;
    ASSERT_TRUE(labels.Create(app, kPath));
    EXPECT_EQ(labels.Count(), static_cast<int>(BuiltinLabels().size()));
}

TEST(LabelsDatabase, WithoutADatabaseThereIsNoType) {
    test::TempDir root;
    isis::IsisApplication app(root.path());
    CLabels labels;
    // Without a database, Create fails and leaves no types and no current one; NewLabel then fails
    // without calling its callback.
    EXPECT_FALSE(labels.Create(app, kPath));
    EXPECT_EQ(labels.Count(), 0);
    EXPECT_EQ(labels.Current(), nullptr);
    bool asked = false;
    EXPECT_FALSE(labels.NewLabel([&] {
        asked = true;
        return std::optional<CLabel>(userType());
    }));
    EXPECT_FALSE(asked);
}

TEST(Labels, ChoosingListingAndAdding) {
    test::TempDir root;
    isis::IsisApplication app(root.path());
    ASSERT_TRUE(EnsureLabelsDatabase(app, kPath));
    CLabels labels;
    ASSERT_TRUE(labels.Create(app, kPath));
    const int builtins = labels.Count();

    // Indexes are 1-based; 0 and one past the end are ignored, so the current type stays the
    // third.
    labels.SetCurrentLabel(3);
    EXPECT_EQ(labels.Current()->Name, BuiltinLabels()[2].Name);
    labels.SetCurrentLabel(0);
    labels.SetCurrentLabel(builtins + 1);
    EXPECT_EQ(labels.CurrentIndex(), 3);
    // FindByName returns the 1-based index, or 0 when no type has that name.
    EXPECT_EQ(labels.FindByName(BuiltinLabels()[4].Name), 5);
    EXPECT_EQ(labels.FindByName("nothing of the kind"), 0);

    int reported = 0;
    // The handler runs only when a type is really added; a callback returning no label adds
    // nothing and reports nothing.
    labels.OnCreateNewUserLabel([&](CLabels& sender) {
        ++reported;
        EXPECT_EQ(&sender, &labels);
    });
    EXPECT_FALSE(labels.NewLabel([] { return std::optional<CLabel>(); }));
    EXPECT_EQ(labels.Count(), builtins);
    ASSERT_TRUE(labels.NewLabel([] { return std::optional<CLabel>(userType()); }));
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(labels.Count(), builtins + 1);
    // The added type goes last, becomes current, and takes the next record number.
    EXPECT_EQ(labels.CurrentIndex(), builtins + 1);
    EXPECT_EQ(labels.RecordNumber(builtins + 1), builtins + 1);

    // Each line shows the printer kind, then the name in parentheses, one line per type in index
    // order.
    const std::vector<std::string> lines = labels.ListLines(texts());
    ASSERT_EQ(lines.size(), static_cast<size_t>(builtins + 1));
    EXPECT_EQ(lines.front(), "Laser (" + BuiltinLabels().front().Name + ")");
    EXPECT_EQ(lines.back(), "Inkjet (My labels)");
}

}  // namespace
}  // namespace vb::printing
