// Opens the spelling engine the advisor's rules share: the language whose
// lexicon file is named by text 8740 (English (American)) with the user
// dictionary of the lexicon folder. The engine comes back closed when the
// dictionary is missing, which makes the spelling rule pass everything.
#pragma once

#include "spelling/lexicon_catalog.h"
#include "spelling/spell_engine.h"

#include <memory>

namespace vb::advisor {

std::shared_ptr<spelling::SpellEngine> OpenAdvisorEngine(const spelling::LexiconCatalog& catalog);

}  // namespace vb::advisor
