#include "compose_test_support.h"

#include "career/g_personal_info.h"

#include <gtest/gtest.h>

namespace vb::compose::testing {

const foundation::StringTable& Texts() {
    static const foundation::StringTable texts = *foundation::StringTable::FromResource();
    return texts;
}

const CStyleSheets& Sheets() {
    static const CStyleSheets sheets = CStyleSheets::Builtin();
    return sheets;
}

ComposerFixture::ComposerFixture() { settings.CreateSection("Conf"); }

ThemeComposer& ComposerFixture::Make(const isis::Record& stored, int situation, PackageKind kind, PackageFacts facts,
                                     std::string_view catalogue) {
    composer = std::make_unique<ThemeComposer>(ComposerServices{settings, clock, dates, Texts(), designs, Sheets()});
    isis::Record prepared = stored;
    career::GPersonalInfo::PrepareForComposition(prepared, settings, clock, Texts());
    EXPECT_TRUE(composer->Create(std::move(prepared), std::move(facts), kind, situation, catalogue));
    return *composer;
}

PackageFacts WantAdFacts() {
    PackageFacts facts;
    facts.jobTitle = "Sales Director";
    facts.refCode = "SD-42";
    facts.postedIn = "the Tribune";
    facts.companyName = "Initrode (Midwest) Inc.";
    facts.contactName = "Ms. Ann Lee";
    facts.contactPosition = "Hiring Manager";
    facts.address = "1 Lake Shore Dr.\nChicago, IL 60611";
    facts.greeting = "Dear Ms. Lee:";
    return facts;
}

}  // namespace vb::compose::testing
