// Composition of résumés and cover letters: memo, events, situations, the
// section order of every orientation and every built design with every
// career fixture.
#include "compose/composer.h"
#include "career/career_record.h"
#include "career_fixtures.h"
#include "compose_test_support.h"
#include "foundation/resources.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace vb::compose {
namespace {

using testing::ComposerFixture;
using testing::Texts;

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The built designs, from the compiled-in files.
std::vector<std::string> builtDesigns() {
    std::vector<std::string> names;
    const std::string suffix = "_cover.pft";
    for (std::string_view file : resources::list("compose/designs/")) {
        std::string name(file.substr(std::string_view("compose/designs/").size()));
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(name.substr(0, name.size() - suffix.size()));
    }
    return names;
}

// Counts how often each design file is read.
class CountingDesigns final : public IDesignSource {
public:
    std::optional<std::string_view> Design(std::string_view file) const override {
        ++reads;
        return builtin.Design(file);
    }
    BuiltinDesigns builtin;
    mutable int reads = 0;
};

class Recorder final : public IComposerEvents {
public:
    void startCreatingDocs(ThemeComposer&) override { events.push_back("start"); }
    void finishedCover(ThemeComposer&, const std::string& rtf) override {
        events.push_back("cover");
        cover = rtf;
    }
    void finishedResume(ThemeComposer&, const std::string& rtf) override {
        events.push_back("resume");
        resume = rtf;
    }
    void endCreatingDocs(ThemeComposer&) override { events.push_back("end"); }
    std::vector<std::string> events;
    std::string cover, resume;
};

TEST(ThemeComposerKey, NamesOrientationStyleSheetAndDesignFile) {
    CTheme theme;
    theme.Create("a \"Centered basic_achievements_cv.pft\" \"Centered basic_cover.pft\"", "Steel Frame Black & White",
                 Texts());
    EXPECT_EQ(ThemeComposer::MemoKey(theme, theme.ResumeFilename()),
              "AchievementsSteel Frame Black and WhiteCentered basic_achievements_cv.rtf");
}

TEST(ThemeComposerMemo, TheSameThemeIsComposedOnceUntilTheMemoIsEmptied) {
    ComposerFixture fixture;
    fixture.settings.CreateSection("Conf");
    CountingDesigns designs;
    ThemeComposer composer({fixture.settings, fixture.clock, fixture.dates, Texts(), designs, testing::Sheets()});
    isis::Record prepared = testing::OrdinaryCareer();
    ASSERT_TRUE(composer.Create(prepared, {}, PackageKind::OneCompany, 3));
    const CTheme* theme = composer.FindTheme("Cross basic", Orientation::Chronological, "Atlantic");
    ASSERT_NE(theme, nullptr);

    const auto first = composer.getResume(*theme);
    ASSERT_TRUE(first);
    EXPECT_EQ(designs.reads, 1);
    EXPECT_EQ(*composer.getResume(*theme), *first);
    EXPECT_EQ(designs.reads, 1);
    composer.zapMemo();
    EXPECT_EQ(*composer.getResume(*theme), *first);
    EXPECT_EQ(designs.reads, 2);
}

TEST(ThemeComposerEvents, AClickComposesTheLetterThenTheResumeBetweenStartAndEnd) {
    ComposerFixture fixture;
    ThemeComposer& composer = fixture.Make(testing::OrdinaryCareer(), 3);
    const CTheme* theme = composer.FindTheme("Professional basic with margin dates 1", Orientation::SkillHeadings,
                                             "Steel Frame_Black");
    EXPECT_EQ(theme, nullptr);
    theme = composer.FindTheme("Professional basic with margin dates 1", Orientation::SkillHeadings, "Steel Frame");
    ASSERT_NE(theme, nullptr);
    Recorder recorder;
    ASSERT_TRUE(composer.ComposeTheme(*theme, recorder));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"start", "cover", "resume", "end"}));
    EXPECT_NE(recorder.cover.find("Sincerely,"), std::string::npos);
    EXPECT_NE(recorder.resume.find("Regional Sales Manager"), std::string::npos);
    EXPECT_EQ(composer.MessageText(*theme), "Professional basic with margin dates 1\nSkill Headings and Steel Frame");

    // A catalogue naming a design file that does not exist is an error the
    // caller sees, and the events still end.
    ComposerFixture other;
    ThemeComposer& unbuilt = other.Make(testing::OrdinaryCareer(), 3, PackageKind::WantAd, {},
                                        "{[ Unbuilt ( a \"Unbuilt_achievements_cv.pft\" \"Unbuilt_cover.pft\" ) ]}");
    const CTheme* missing = unbuilt.FindTheme("Unbuilt", Orientation::Achievements, "Atlantic");
    ASSERT_NE(missing, nullptr);
    Recorder failed;
    const Status status = unbuilt.ComposeTheme(*missing, failed);
    EXPECT_FALSE(status);
    EXPECT_NE(status.message().find("Unbuilt_cover.pft"), std::string::npos);
    EXPECT_EQ(failed.events, (std::vector<std::string>{"start", "end"}));
}

TEST(ThemeComposerCover, ManyCompaniesKeepThePlaceholdersAndWantAdsNameTheAd) {
    ComposerFixture fixture;
    ThemeComposer& many = fixture.Make(testing::OrdinaryCareer(), 3, PackageKind::ManyCompanies);
    const CTheme* theme = many.FindTheme("Centered basic", Orientation::Achievements, "Classical");
    ASSERT_NE(theme, nullptr);
    const std::string letter = *many.GetCover(*theme);
    EXPECT_NE(letter.find("[@company_name]"), std::string::npos);
    EXPECT_NE(letter.find("[@contact_name]"), std::string::npos);
    EXPECT_NE(letter.find("[@greeting]"), std::string::npos);

    ComposerFixture adFixture;
    ThemeComposer& ad = adFixture.Make(testing::OrdinaryCareer(), 3, PackageKind::WantAd, testing::WantAdFacts());
    const std::string adLetter = *ad.GetCover(*ad.FindTheme("Centered basic", Orientation::Achievements, "Classical"));
    EXPECT_NE(adLetter.find("Sales Director"), std::string::npos);
    EXPECT_NE(adLetter.find("[SD-42]"), std::string::npos);
    EXPECT_NE(adLetter.find("Initrode (Midwest) Inc."), std::string::npos);
    EXPECT_NE(adLetter.find("sales mgr} and {"), std::string::npos);
    EXPECT_NE(adLetter.find("marketing}"), std::string::npos);
    EXPECT_NE(adLetter.find("Spanish"), std::string::npos);
    EXPECT_NE(adLetter.find("Salesforce} and {"), std::string::npos);
    EXPECT_EQ(adLetter.find("[@"), std::string::npos);
}

TEST(ThemeComposerCover, EmphasisSettingMarksInsertedWordsAsEmphasis) {
    for (bool emphasize : {false, true}) {
        ComposerFixture fixture;
        fixture.settings.Write("Conf", "fEmphasizeCoverLetter", emphasize ? 1 : 0);
        ThemeComposer& composer = fixture.Make(testing::OrdinaryCareer(), 3, PackageKind::OneCompany, testing::WantAdFacts());
        ASSERT_TRUE(composer.GetCover(*composer.FindTheme("Cross basic", Orientation::Achievements, "Atlantic")));
        EXPECT_EQ(composer.LastDesignSpec().find("<em=Initrode") != std::string::npos, emphasize);
        EXPECT_EQ(composer.LastDesignSpec().find("<null_style=Initrode") != std::string::npos, !emphasize);
    }
}

TEST(ThemeComposerSituation, ExactlyOneChainOfSectionsPrints) {
    struct Case {
        const char* what;
        std::vector<std::pair<isis::Tag, const char*>> flags;  // replaces 102-107
        int situation;
    };
    const Case cases[] = {
        {"no flags at all (a JSON import)", {}, 3},
        {"two flags set", {{103, "t"}, {104, "t"}}, 1},
        {"ordinary", {{102, "nil"}, {103, "nil"}, {104, "nil"}}, 3},
        {"gaps", {{106, "t"}}, 6},
    };
    for (const Case& c : cases) {
        isis::Record stored = testing::OrdinaryCareer();
        for (isis::Tag tag = 102; tag <= 107; ++tag) stored.remove(tag);
        for (const auto& [tag, value] : c.flags) stored.add(tag, value);
        ComposerFixture fixture;
        ThemeComposer& composer = fixture.Make(stored, c.situation);
        for (Orientation orientation : {Orientation::Achievements, Orientation::SkillHeadings}) {
            const auto rtf = composer.getResume(*composer.FindTheme("Cross basic", orientation, "Atlantic"));
            ASSERT_TRUE(rtf);
            EXPECT_EQ(count(*rtf, "Regional Sales Manager"), 1u) << c.what;
            EXPECT_EQ(count(composer.LastDesignSpec(), "(pt=Profile)"), 1u) << c.what;
        }
    }
}

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Section titles in the order the design printed them (some designs print
// them in capitals).
std::vector<std::string> titles(const std::string& spec) {
    static const std::vector<std::string> labels = {"Profile", "Education", "Languages", "Computer Skills", "Skills",
                                                    "Selected Achievements", "Experience", "Professional Meetings",
                                                    "Honors & Activities", "Publications", "References"};
    std::vector<std::string> found;
    for (std::size_t at = spec.find("(pt="); at != std::string::npos; at = spec.find("(pt=", at + 1)) {
        const std::size_t end = spec.find(')', at);
        const std::string text = spec.substr(at + 4, end - at - 4);
        for (const auto& label : labels)
            if (upper(text) == upper(label)) found.push_back(label);
    }
    return found;
}

TEST(ThemeComposerOrder, SectionsFollowTheOrderOfTheirOrientationAndSituation) {
    using V = std::vector<std::string>;
    struct Case {
        const char* career;
        int situation;
        Orientation orientation;
        V order;
    };
    const Case cases[] = {
        {"ordinary", 3, Orientation::Chronological,
         V{"Profile", "Experience", "Skills", "Education", "Honors & Activities", "References"}},
        {"ordinary", 3, Orientation::Achievements,
         V{"Profile", "Selected Achievements", "Experience", "Skills", "Education", "Honors & Activities", "References"}},
        {"ordinary", 3, Orientation::SkillHeadings,
         V{"Profile", "Experience", "Skills", "Education", "Honors & Activities", "References"}},
        {"first job", 0, Orientation::Achievements,
         V{"Profile", "Education", "Skills", "Selected Achievements", "Experience", "Honors & Activities"}},
        {"first job", 0, Orientation::SkillHeadings, V{"Profile", "Education", "Skills", "Experience", "Honors & Activities"}},
        {"over fifty", 2, Orientation::Achievements,
         V{"Profile", "Selected Achievements", "Experience", "Languages", "Computer Skills", "Education",
           "Professional Meetings", "Honors & Activities", "Publications", "References"}},
    };
    for (const Case& c : cases) {
        isis::Record stored;
        for (auto& named : testing::AllCareers())
            if (named.name == c.career) stored = named.record;
        for (const std::string& design : {std::string("Cross basic"), std::string("Professional condensed with margin dates 2"),
                                          std::string("Centered condensed with boxed profile")}) {
            ComposerFixture fixture;
            ThemeComposer& composer = fixture.Make(stored, c.situation);
            const CTheme* theme = composer.FindTheme(design, c.orientation, "Gray");
            ASSERT_NE(theme, nullptr) << design;
            ASSERT_TRUE(composer.getResume(*theme));
            EXPECT_EQ(titles(composer.LastDesignSpec()), c.order) << c.career << " / " << design << " / " << theme->OrientationName();
        }
    }
}

TEST(ThemeComposerOver50, OldDatesAreHidden) {
    ComposerFixture fixture;
    ThemeComposer& composer = fixture.Make(testing::OverFiftyCareer(), 2);
    ASSERT_TRUE(composer.getResume(*composer.FindTheme("Cross basic", Orientation::SkillHeadings, "Gray")));
    const std::string& spec = composer.LastDesignSpec();
    EXPECT_NE(spec.find("2023 - Present"), std::string::npos);  // recent: shown
    EXPECT_EQ(spec.find("1976 - 1980"), std::string::npos);  // old: hidden
    EXPECT_NE(spec.find("Drafting Technician"), std::string::npos);
    EXPECT_EQ(spec.find("1982"), std::string::npos);  // the old degree's year
}

// Every built design, in every orientation its situation offers, composes
// every career fixture without a design error, with no empty title, no
// empty paragraph and no stray separator; every style sheet composes too.
TEST(ThemeComposerDesigns, EveryBuiltDesignComposesEveryCareerCleanly) {
    const auto designs = builtDesigns();
    ASSERT_EQ(designs.size(), 66u);
    const int situations[] = {0, 3, 2, 3};
    const auto careers = testing::AllCareers();
    for (std::size_t i = 0; i < careers.size(); ++i) {
        ComposerFixture fixture;
        ThemeComposer& composer = fixture.Make(careers[i].record, situations[i], PackageKind::WantAd, testing::WantAdFacts());
        for (const std::string& design : designs) {
            for (Orientation orientation :
                 {Orientation::Chronological, Orientation::Achievements, Orientation::SkillHeadings}) {
                const CTheme* theme = composer.FindTheme(design, orientation, "Atlantic");
                if (situations[i] != 3 && orientation == Orientation::Chronological) {
                    EXPECT_EQ(theme, nullptr);
                    continue;
                }
                ASSERT_NE(theme, nullptr) << design;
                for (bool cover : {false, true}) {
                    const auto rtf = cover ? composer.GetCover(*theme) : composer.getResume(*theme);
                    const std::string where = careers[i].name + " / " + design + " / " + theme->OrientationName() +
                                              (cover ? " / letter" : " / résumé");
                    ASSERT_TRUE(rtf) << where << ": " << rtf.message();
                    EXPECT_TRUE(composer.LastErrors().empty())
                        << where << ": " << composer.LastErrors().front().source << " " << composer.LastErrors().front().message;
                    const std::string& spec = composer.LastDesignSpec();
                    EXPECT_EQ(spec.find("(pt=)"), std::string::npos) << where;
                    EXPECT_EQ(spec.find("(pt= <icon=>"), std::string::npos) << where;
                    EXPECT_EQ(spec.find("<icon=>)"), std::string::npos) << where;
                    EXPECT_EQ(spec.find("<icon=>  <icon=>"), std::string::npos) << where;
                }
            }
        }
    }
    ComposerFixture fixture;
    ThemeComposer& composer = fixture.Make(testing::OverFiftyCareer(), 2);
    for (const CStyleSheet& sheet : testing::Sheets()) {
        const CTheme* theme = composer.FindTheme("Cross condensed with boxed profile and highlighted dates",
                                                 Orientation::Achievements, sheet.Name());
        ASSERT_NE(theme, nullptr) << sheet.Name();
        ASSERT_TRUE(composer.getResume(*theme));
        EXPECT_TRUE(composer.LastErrors().empty()) << sheet.Name();
    }
}

TEST(ThemeComposerText, EveryCharacterAndEveryMarkOfTheUserSurvives) {
    ComposerFixture fixture;
    ThemeComposer& composer = fixture.Make(testing::InternationalCareer(), 3);
    const auto rtf = composer.getResume(*composer.FindTheme("Professional basic  with highlighted dates",
                                                           Orientation::Chronological, "Biblos"));
    ASSERT_TRUE(rtf);
    EXPECT_NE(rtf->find("\\u321 \\u243 d\\u378 "), std::string::npos);   // Łódź
    EXPECT_NE(rtf->find("\\u26481 \\u20140 "), std::string::npos);      // 東京
    EXPECT_NE(rtf->find("\\{Europe\\}"), std::string::npos);
    EXPECT_NE(rtf->find("Ran the \\\\ \\{ \\} desk; used <b>Bold</b> labels"), std::string::npos);
    EXPECT_NE(rtf->find("(customs = 100%)"), std::string::npos);
    EXPECT_NE(rtf->find("3.5 days"), std::string::npos);
}

TEST(ThemeComposerLimits, ARecordTooLargeForAnyLimitIsRefusedWithAMessage) {
    ComposerFixture fixture;
    ThemeComposer composer({fixture.settings, fixture.clock, fixture.dates, Texts(), fixture.designs, testing::Sheets()});
    isis::Record huge = testing::OrdinaryCareer();
    for (int i = 0; i < 600; ++i) huge.add(career::tags::kHonor, std::string(8000, 'x'));
    const Status status = composer.Create(huge, {}, PackageKind::OneCompany, 3);
    ASSERT_FALSE(status);
    EXPECT_NE(status.message().find("too large"), std::string::npos);

    // A large but real career (twelve jobs, far beyond the old 32,767-byte
    // shelf once prepared) composes.
    isis::Record large = testing::OverFiftyCareer();
    for (int i = 0; i < 20; ++i)
        large.add(career::tags::kJob, "^aConsulting^b1990^cFirm " + std::to_string(i) + "^e" + std::string(900, 'd') +
                                          "^f1991^jConsultant");
    ThemeComposer& big = fixture.Make(large, 2);
    EXPECT_GT(RecordBytes(big.PreparedRecord()), 100000u);
    const auto rtf = big.getResume(*big.FindTheme("Cross basic", Orientation::SkillHeadings, "Gray"));
    ASSERT_TRUE(rtf);
    EXPECT_NE(rtf->find("Firm 19"), std::string::npos);
}

TEST(ThemeComposerFacts, ARebuiltCoverSpaceShowsTheNewFactsAfterTheMemoIsEmptied) {
    ComposerFixture fixture;
    ThemeComposer& composer = fixture.Make(testing::OrdinaryCareer(), 3, PackageKind::OneCompany, testing::WantAdFacts());
    const CTheme* theme = composer.FindTheme("Cross basic", Orientation::Achievements, "Mint");
    EXPECT_NE(composer.GetCover(*theme)->find("Initrode"), std::string::npos);
    composer.Facts().companyName = "Vandelay Industries";
    composer.rebuildCoverSpace();
    composer.zapMemo();
    const std::string letter = *composer.GetCover(*theme);
    EXPECT_NE(letter.find("Vandelay Industries"), std::string::npos);
    EXPECT_EQ(letter.find("Initrode (Midwest)"), std::string::npos);
}

}  // namespace
}  // namespace vb::compose
