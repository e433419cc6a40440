// The spell checker's languages. Texts 8740–8743 name each language (^n) and
// its lexicon file (^t, "spellUs.lex"; French and German name none). Each
// language is served by a Hunspell dictionary (English (American) en_US,
// Spanish es_ES, French fr_FR, German de_DE), looked up first in the lexicon
// folder, then in the system's dictionary folders; a language is installed
// when its dictionary is found. The user dictionary is "custom.dic" in the
// lexicon folder.
#pragma once

#include "foundation/text_table.h"
#include "spelling/spell_engine.h"

#include <optional>
#include <string>
#include <vector>

namespace vb::spelling {

inline constexpr int kTextFirstLanguage = 8740;
inline constexpr int kTextLastLanguage = 8743;
inline constexpr std::string_view kDefaultLanguage = "English (American)";

struct Language {
    std::string name;          // "English (American)"
    std::string lexiconFile;   // "spellUs.lex"; empty when the text names none
    std::string dictionaryName;  // Hunspell's name, "en_US"
};

// Where Debian and most systems install Hunspell dictionaries.
std::vector<fs::path> SystemDictionaryFolders();

class LexiconCatalog {
public:
    LexiconCatalog(const foundation::TextTable& texts, fs::path lexiconFolder,
                   std::vector<fs::path> dictionaryFolders = SystemDictionaryFolders());

    // Every language of the texts, in text order.
    const std::vector<Language>& Languages() const { return m_languages; }
    // The languages whose dictionary is found, in alphabetical order.
    std::vector<Language> InstalledLanguages() const;
    const Language* FindByName(std::string_view name) const;
    const Language* FindByLexiconFile(std::string_view lexiconFile) const;

    // The dictionary files of a language, when found.
    std::optional<Dictionary> DictionaryFor(const Language& language) const;
    // The dictionary of a Hunspell name ("en_US"), when found.
    std::optional<Dictionary> DictionaryNamed(std::string_view dictionaryName) const;
    fs::path UserDictionary() const;

private:
    std::vector<Language> m_languages;
    fs::path m_lexiconFolder;
    std::vector<fs::path> m_folders;
};

}  // namespace vb::spelling
