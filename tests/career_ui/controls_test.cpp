// The restricted boxes, the year picker, the record navigator and the
// skill-heading list, each on its own.
#include "career/ui/choosers.h"
#include "career/ui/date_picker.h"
#include "career/ui/limited_boxes.h"
#include "career/ui/repeatable_field.h"
#include "career/ui/restricted_input.h"
#include "career/ui/year_picker.h"
#include "career_ui_fixture.h"
#include "support/program_texts.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace vb::career::ui {
namespace {

// All three kinds of box get the same filter: the caret and the section sign are dropped whether
// they arrive as keystrokes or as inserted text, while brackets, quotes, the pipe and non-Latin
// letters go through unchanged.
TEST(RestrictedBox, ReservedCharactersNeverGetInTypedOrPasted) {
    QLineEdit line;
    QPlainTextEdit multi;
    QComboBox combo;
    combo.setEditable(true);
    QStringList seen;
    // Only the line box gets the rule hook; the lambda collects every text the hook is handed, so
    // the test can see what arrived before the filter ran.
    CVRestrictedBox::Create(line, [&seen](const QString& typed) { seen << typed; });
    CVRestrictedBox::Create(multi);
    CVRestrictedBox::Create(combo);

    // Keys go in one at a time, so "a^b§c" loses its two reserved keys and leaves "abc".
    QTest::keyClicks(&line, QStringLiteral("a^b\u00A7c"));
    EXPECT_EQ(line.text(), QStringLiteral("abc"));
    // Inserted at the end of "abc", the raw text is "abcx^y§z", and that exact string is what the
    // hook must have seen.
    line.insert(QStringLiteral("x^y\u00A7z"));  // a paste
    EXPECT_EQ(line.text(), QStringLiteral("abcxyz"));
    // The rule hook sees what the user typed, before the removal.
    EXPECT_TRUE(seen.contains(QStringLiteral("abcx^y\u00A7z")));

    // Newline, brackets, equals, hash, angle brackets, quotes, pipe and Polish letters all
    // survive; only the caret and the section sign are removed.
    multi.insertPlainText(QStringLiteral("one^\ntwo\u00A7 (=#<>'|\") \u0141\u00F3d\u017A"));
    EXPECT_EQ(multi.toPlainText(), QStringLiteral("one\ntwo (=#<>'|\") \u0141\u00F3d\u017A"));
    // Keys typed into an editable combo box land in its inner line edit, so that edit has to be
    // filtered too for currentText to read "Mobile".
    QTest::keyClicks(combo.lineEdit(), QStringLiteral("^Mobile\u00A7"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Mobile"));
}

TEST(YearPicker, OffersPresentAndSixtyYearsBackNewestFirst) {
    const QStringList choices = CVYearPicker::Choices(vb::test::programTexts(), 2026);
    // 62 is one "Present" entry plus the 61 years from 2026 down to 1966 inclusive, newest first.
    ASSERT_EQ(choices.size(), 62);
    EXPECT_EQ(choices.front(), QStringLiteral("Present"));
    EXPECT_EQ(choices[1], QStringLiteral("2026"));
    EXPECT_EQ(choices.back(), QStringLiteral("1966"));

    // Create takes the year from the real current date, not from an argument, so item 1 is checked
    // against today's year.
    QComboBox combo;
    CVYearPicker::Create(vb::test::programTexts(), combo);
    EXPECT_EQ(combo.itemText(1).toInt(), QDate::currentDate().year());
}

// Empty text and the exact "Present" label are accepted; anything else must be exactly four
// digits, and the label comparison is case-sensitive, which is why "present" fails.
TEST(YearPicker, AcceptsPresentEmptyAndFourDigitsOnly) {
    const std::pair<const char*, bool> cases[] = {{"", true},     {"Present", true}, {"1999", true},
                                                  {"99", false},  {"1999a", false},  {"199a", false},
                                                  {"now", false}, {"present", false}};
    for (const auto& [text, ok] : cases)
        EXPECT_EQ(CVYearPicker::IsAcceptable(vb::test::programTexts(), QString::fromLatin1(text)), ok) << text;

    QComboBox combo;
    CVYearPicker* picker = CVYearPicker::Create(vb::test::programTexts(), combo);
    combo.setEditText(QStringLiteral("99"));
    bool warned = false;
    // The handler runs on the next modal widget; it notes whether that widget is a message box
    // about an invalid date and accepts it so Validate can return.
    auto done = test::whenModalOpens([&warned](QWidget& box) {
        warned = qobject_cast<QMessageBox*>(&box) != nullptr &&
                 static_cast<QMessageBox&>(box).text().contains(QStringLiteral("not a valid date"));
        static_cast<QDialog&>(box).accept();
    });
    EXPECT_FALSE(picker->Validate());
    EXPECT_TRUE(warned);
    EXPECT_EQ(combo.currentText(), QStringLiteral("99"));  // left as typed
}

// A section of three boxes over one tag, as a page builds it.
class NavigatorFixture : public test::CareerRecordFixture {
protected:
    // The six buttons are made before Create because it takes them dereferenced; the tests use
    // index 0 as First, 2 as Next, 3 as Last, 4 as New and 5 as Delete.
    void build() {
        for (auto*& button : m_buttons) button = new QToolButton(&m_page);
        m_year.setEditable(true);
        // Course and place are bound to sub-fields 'b' and 'c' and the year combo to 'a', all over
        // tag 42; the tests call build after storeRecord so the navigator starts from the stored
        // occurrences.
        m_field.Create({{'b', &m_course}, {'c', &m_place}}, {{'a', &m_year}}, "^a^b^c^g^h^o", m_info->Space(), 42);
        m_nav.Create(vb::test::programTexts(), *m_buttons[0], *m_buttons[1], *m_buttons[2], *m_buttons[3],
                     *m_buttons[4], *m_buttons[5], m_actual, m_total, m_field, QStringLiteral(" of "), [] {});
    }
    void typeCourse(const QString& text) {
        if (m_nav.State() == CVRepeatableFieldNavigator::kNone) m_nav.CreateFirst();  // as the page does
        m_course.setText(text);
    }
    bool enabled(int button) const { return m_buttons[button]->isEnabled(); }
    // Reads tag 42 of record 0 straight from the space, so it shows what a save wrote, not what
    // the boxes hold.
    std::vector<std::string> storedCourses() {
        std::vector<std::string> courses;
        const isis::Record& record = m_info->Space().record(0);
        for (auto value : record.occurrences(42)) courses.emplace_back(value);
        return courses;
    }

    QWidget m_page;
    // The boxes are declared after m_page, so they are destroyed first and leave its child list
    // before the page deletes its children; declaring them earlier would make the page delete
    // stack objects.
    QLineEdit m_course{&m_page}, m_place{&m_page};
    QComboBox m_year{&m_page};
    QLabel m_actual{&m_page}, m_total{&m_page};
    QToolButton* m_buttons[6] = {};
    CVRepeatableField m_field;
    CVRepeatableFieldNavigator m_nav;
};

// With nothing stored only New, index 4, is enabled and the counters read 0 and "of 0"; the first
// typed text turns the field into one occurrence in state 4.
TEST_F(NavigatorFixture, EmptyFieldOnlyOffersNewUntilTheUserTypes) {
    build();
    EXPECT_EQ(m_nav.State(), 5);
    EXPECT_EQ(m_actual.text(), QStringLiteral("0"));
    EXPECT_EQ(m_total.text(), QStringLiteral("of 0"));
    EXPECT_TRUE(enabled(4));
    for (int button : {0, 1, 2, 3, 5}) EXPECT_FALSE(enabled(button)) << button;

    typeCourse(QStringLiteral("First aid"));
    EXPECT_EQ(m_nav.State(), 4);
    EXPECT_EQ(m_actual.text(), QStringLiteral("1"));
    EXPECT_EQ(m_total.text(), QStringLiteral("of 1"));
}

// Index is one-based: after New on three stored occurrences the blank one is number 4 of 4, and
// New again while it is still blank adds nothing; moving away discards the blank.
TEST_F(NavigatorFixture, NewOnBlankOccurrenceKeepsTheCountAndDeleteOnLastGoesBack) {
    storeRecord({{42, "^aPresent^bFirst aid^cRed Cross"}, {42, "^a2020^bWelding"}, {42, "^a2021^bForklift"}});
    build();
    EXPECT_EQ(m_nav.State(), 1);
    QTest::mouseClick(m_buttons[4], Qt::LeftButton);  // New: a blank fourth
    EXPECT_EQ(m_field.Count(), 4);
    QTest::mouseClick(m_buttons[4], Qt::LeftButton);  // New again on the blank one
    EXPECT_EQ(m_field.Count(), 4);
    EXPECT_EQ(m_field.Index(), 4);
    QTest::mouseClick(m_buttons[0], Qt::LeftButton);  // First drops the blank
    EXPECT_EQ(m_field.Count(), 3);
    EXPECT_EQ(m_course.text(), QStringLiteral("First aid"));
    EXPECT_EQ(m_year.currentText(), QStringLiteral("Present"));

    QTest::mouseClick(m_buttons[3], Qt::LeftButton);  // Last
    EXPECT_EQ(m_nav.State(), 3);
    // Deleting the third of three moves to the second, which is now the last, so the state stays 3
    // and the total becomes "of 2".
    QTest::mouseClick(m_buttons[5], Qt::LeftButton);  // Delete the last of three
    EXPECT_EQ(m_field.Index(), 2);
    EXPECT_EQ(m_nav.State(), 3);
    EXPECT_EQ(m_course.text(), QStringLiteral("Welding"));
    EXPECT_EQ(m_total.text(), QStringLiteral("of 2"));
}

// Moving on reads the first occurrence back from its boxes, so its ^g and ^o values are lost; the
// save writes ^a, ^b and ^c in letter order, with the brackets typed into the place box stored
// escaped.
TEST_F(NavigatorFixture, SaveWritesEveryBoundSubFieldInLetterOrderAndLosesUnboundOnes) {
    storeRecord({{42, "^a2019^bFirst aid^cRed Cross^gA^o4"}, {42, "^a2020^bWelding"}, {42, "^a2021^bForklift"}});
    build();
    QTest::mouseClick(m_buttons[2], Qt::LeftButton);  // Next: the second
    m_place.setText(QStringLiteral("Night school (evening)"));
    ASSERT_TRUE(m_field.saveToShelf().ok());
    // The first was read back from its boxes when the user moved on:
    // ^g and ^o, which no box shows, are gone.
    const std::vector<std::string> expected = {"^a2019^bFirst aid^cRed Cross",
                                               "^a2020^bWelding^cNight school \x14" "evening\x13",
                                               "^a2021^bForklift"};
    EXPECT_EQ(storedCourses(), expected);
    EXPECT_TRUE(m_field.Changed());
}

TEST_F(NavigatorFixture, ASaveThatWouldNotFitFailsAndTheRecordKeepsItsOccurrences) {
    storeRecord({{42, "^a2019^bFirst aid"}, {42, "^a2020^bWelding"}});
    build();
    // Two sub-fields of 30000 characters each make the occurrence too large to store; the failed
    // save must leave both stored occurrences as they were.
    m_course.setText(QString(30000, QChar('c')));
    m_place.setText(QString(30000, QChar('p')));
    const Status saved = m_field.saveToShelf();
    EXPECT_FALSE(saved.ok());
    EXPECT_EQ(storedCourses(), (std::vector<std::string>{"^a2019^bFirst aid", "^a2020^bWelding"}));
}

// A number, bar and tab before a heading give its group; a brace block opened with a group number
// lists that group's skills one per line, with blank and space-only lines dropped; lines starting
// with ';' are ignored and every line ends in CR LF.
TEST(SkillHeadings, ParsesHeadingsWithTheirGroupsAndDropsComments) {
    const std::string text =
        "; a comment\r\n1|\tAccounting\r\n2|\tBanking\r\n1|\tBookkeeping\r\n@\r\n{1|Accounts Payable\r\n"
        "Payroll\r\n  \r\n}\r\n{2|Loans}\r\n";
    const auto headings = ParseSkillHeadings(text);
    ASSERT_EQ(headings.size(), 3u);
    EXPECT_EQ(headings[0].heading, QStringLiteral("Accounting"));
    EXPECT_EQ(headings[0].skills, QStringList({QStringLiteral("Accounts Payable"), QStringLiteral("Payroll")}));
    EXPECT_EQ(headings[1].skills, QStringList({QStringLiteral("Loans")}));
    // Accounting and Bookkeeping both carry group 1, so they share one skill list.
    EXPECT_EQ(headings[2].skills, headings[0].skills);
}

TEST(SkillHeadings, TheBuiltInListHasHeadingsWithExamples) {
    CSkillHeadingsPicker picker(vb::test::programTexts());
    // The built-in list must hold at least 40 headings, each with more than two example children.
    ASSERT_GE(picker.Tree()->topLevelItemCount(), 40);
    for (int i = 0; i < picker.Tree()->topLevelItemCount(); ++i)
        EXPECT_GT(picker.Tree()->topLevelItem(i)->childCount(), 2) << i;
    // The chosen example's tree text is returned trimmed, so leading spaces in the tree do not
    // reach the caller.
    picker.Tree()->setCurrentItem(picker.Tree()->topLevelItem(0)->child(1));
    auto done = test::whenModalOpens([](QWidget& dialog) { static_cast<QDialog&>(dialog).accept(); });
    QString chosen;
    EXPECT_EQ(picker.getSkillHeading(chosen), 1);
    EXPECT_EQ(chosen, picker.Tree()->topLevelItem(0)->child(1)->text(0).trimmed());
    EXPECT_FALSE(chosen.startsWith(QChar(' ')));
}

TEST(Phrases, BuiltInListsAreLargeAndCarryPlaceholders) {
    for (const char* name : {"career_ui/skill-sentences.txt", "career_ui/achievements.txt"}) {
        QStringList phrases = LoadPhrases(name);
        EXPECT_GE(phrases.size(), 300) << name;
        // removeDuplicates returns how many it removed, so zero means each phrase is unique; more
        // than half must carry a '[' placeholder.
        EXPECT_EQ(phrases.removeDuplicates(), 0) << name;
        EXPECT_GT(phrases.filter(QStringLiteral("[")).size(), phrases.size() / 2) << name;
    }
}

}  // namespace
}  // namespace vb::career::ui

namespace vb::career::ui {
namespace {

TEST(DatePicker, OffersLongFormsThenShortOnesAndReturnsTheChosenText) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // For one date in US English the long form with the month name comes first, the ISO form is
    // among the rest, and no two forms are equal.
    QStringList forms = CDatePicker::Renderings(QDate(2026, 12, 12), english);
    ASSERT_GE(forms.size(), 4);
    EXPECT_TRUE(forms.front().contains(QStringLiteral("December")));
    EXPECT_TRUE(forms.contains(QStringLiteral("2026-12-12")));
    EXPECT_EQ(forms.removeDuplicates(), 0);

    CDatePicker picker(vb::test::programTexts(), nullptr, english);
    picker.Calendar()->setSelectedDate(QDate(2026, 1, 5));
    EXPECT_EQ(picker.Calendar()->firstDayOfWeek(), Qt::Sunday);  // the United States use no metric system
    // The last format row is selected, and the accepted dialog hands back exactly that row's text,
    // rendered for the selected date in 2026.
    picker.Formats()->setCurrentRow(picker.Formats()->count() - 1);
    auto answer = test::whenModalOpens([](QWidget& dialog) { static_cast<QDialog&>(dialog).accept(); });
    QString chosen;
    EXPECT_EQ(picker.getDate(chosen), 1);
    EXPECT_EQ(chosen, picker.Formats()->item(picker.Formats()->count() - 1)->text());
    EXPECT_TRUE(chosen.contains(QStringLiteral("2026")));
}

}  // namespace
}  // namespace vb::career::ui

namespace vb::career::ui {
namespace {

TEST(NumericBox, KeepsTheValueWithinItsLimits) {
    QLineEdit box(QStringLiteral("abc"));
    // The limits are 100 and 0; the starting text "abc" is not a number, so Create replaces it
    // with the minimum, "0".
    CVNumericTextBox* numeric = CVNumericTextBox::Create(box, 100, 0);
    EXPECT_EQ(box.text(), QStringLiteral("0"));  // not numeric: the minimum
    box.clear();
    // Keys arrive as 1, 5, x, 0: the x is refused, giving 150, which is then held to the maximum
    // of 100.
    QTest::keyClicks(&box, QStringLiteral("15x0"));  // the letter is refused
    EXPECT_EQ(box.text(), QStringLiteral("100"));   // 150 is above the maximum
    EXPECT_FLOAT_EQ(numeric->Value(), 100.0f);
    // The mask is applied when the box loses focus, turning 100 into "100.00".
    numeric->setFormat(true);
    numeric->setFormatMask(QStringLiteral("0.00"));
    QFocusEvent focusOut(QEvent::FocusOut);
    QApplication::sendEvent(&box, &focusOut);
    EXPECT_EQ(box.text(), QStringLiteral("100.00"));
}

TEST(SizeLimitedBox, RefusesKeysBeyondTheLimitAndCutsPastes) {
    QLineEdit box(QStringLiteral("abcdefg"));
    // Create cuts the existing "abcdefg" to its first five characters at once.
    CVSizeLimitedTextBox* limited = CVSizeLimitedTextBox::Create(box, 5);
    EXPECT_EQ(box.text(), QStringLiteral("abcde"));
    QStringList exceeded;
    QObject::connect(limited, &CVSizeLimitedTextBox::OnSizeExceed,
                     [&exceeded](const QString& text, QLineEdit*) { exceeded << text; });
    box.end(false);
    QTest::keyClick(&box, Qt::Key_F, Qt::NoModifier);
    EXPECT_EQ(box.text(), QStringLiteral("abcde"));
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), QStringLiteral("abcd"));
    box.insert(QStringLiteral("xyz"));  // a paste
    EXPECT_EQ(box.text(), QStringLiteral("abcdx"));
    // The signal carries the refused text: the unchanged "abcde" for the key past the limit and
    // the uncut "abcdxyz" for the paste; Backspace sends nothing.
    EXPECT_EQ(exceeded, QStringList({QStringLiteral("abcde"), QStringLiteral("abcdxyz")}));
}

}  // namespace
}  // namespace vb::career::ui
