// What composition tests share: the program's texts, style sheets and
// designs, fresh in-memory settings and a fixed clock, and a composer made
// from them.
#pragma once

#include "compose/composer.h"
#include "foundation/clock.h"
#include "foundation/fecha.h"
#include "foundation/settings.h"
#include "foundation/text_table.h"

#include <memory>

namespace vb::compose::testing {

const foundation::StringTable& Texts();
const CStyleSheets& Sheets();

struct ComposerFixture {
    ComposerFixture();
    // A composer for a stored career record (prepared here).
    ThemeComposer& Make(const isis::Record& stored, int situation, PackageKind kind = PackageKind::WantAd,
                        PackageFacts facts = {}, std::string_view catalogue = BuiltinCatalogue());

    foundation::MemorySettings settings;
    foundation::FixedClock clock{std::chrono::year_month_day{std::chrono::year(2026), std::chrono::month(12),
                                                             std::chrono::day(13)}};
    foundation::EnglishDateFormatter dates;
    BuiltinDesigns designs;
    std::unique_ptr<ThemeComposer> composer;
};

PackageFacts WantAdFacts();

}  // namespace vb::compose::testing
