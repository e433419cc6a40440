#include "advisor/advisor_engine.h"

#include "spelling/hunspell_engine.h"

namespace vb::advisor {

std::shared_ptr<spelling::SpellEngine> OpenAdvisorEngine(const spelling::LexiconCatalog& catalog) {
    auto engine = std::make_shared<spelling::HunspellEngine>();
    if (catalog.Languages().empty()) return engine;
    std::optional<spelling::Dictionary> dictionary = catalog.DictionaryFor(catalog.Languages().front());
    if (dictionary) engine->Open(*dictionary, catalog.UserDictionary());
    return engine;
}

}  // namespace vb::advisor
