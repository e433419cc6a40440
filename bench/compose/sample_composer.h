// The composer every composition benchmark measures: the ordinary career
// of the composition tests, prepared, for a one-company package in the
// ordinary job-search situation.
#pragma once

#include "career/g_personal_info.h"
#include "career_fixtures.h"
#include "compose/composer.h"
#include "foundation/clock.h"
#include "foundation/fecha.h"
#include "foundation/settings.h"

#include <memory>

namespace vb::compose::bench {

struct SampleComposer {
    SampleComposer() {
        settings.CreateSection("Conf");
        composer = std::make_unique<ThemeComposer>(
            ComposerServices{settings, clock, dates, *texts, designs, sheets, nullptr});
        isis::Record prepared = testing::OrdinaryCareer();
        career::GPersonalInfo::PrepareForComposition(prepared, settings, clock, *texts);
        (void)composer->Create(std::move(prepared), {}, PackageKind::OneCompany, kOrdinarySituation);
    }
    foundation::MemorySettings settings;
    foundation::FixedClock clock{std::chrono::year_month_day{std::chrono::year(2026), std::chrono::month(12),
                                                             std::chrono::day(13)}};
    foundation::EnglishDateFormatter dates;
    Result<foundation::StringTable> texts = foundation::StringTable::FromResource();
    BuiltinDesigns designs;
    CStyleSheets sheets = CStyleSheets::Builtin();
    std::unique_ptr<ThemeComposer> composer;
};

}  // namespace vb::compose::bench
