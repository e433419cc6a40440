#include "spelling/lexicon_catalog.h"

#include "foundation/text_util.h"
#include "spelling/user_dictionary.h"

#include <algorithm>
#include <array>
#include <system_error>
#include <utility>

namespace vb::spelling {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kDictionaryOfLanguage = {{
    {"English (American)", "en_US"},
    {"Spanish", "es_ES"},
    {"French", "fr_FR"},
    {"German", "de_DE"},
}};

std::string DictionaryNameOf(std::string_view language) {
    for (const auto& [name, dictionary] : kDictionaryOfLanguage) {
        if (name == language) return std::string(dictionary);
    }
    return {};
}

}  // namespace

std::vector<fs::path> SystemDictionaryFolders() {
    return {"/usr/share/hunspell", "/usr/share/myspell/dicts", "/usr/share/myspell"};
}

LexiconCatalog::LexiconCatalog(const foundation::TextTable& texts, fs::path lexiconFolder,
                               std::vector<fs::path> dictionaryFolders)
    : m_lexiconFolder(std::move(lexiconFolder)) {
    m_folders.push_back(m_lexiconFolder);
    for (fs::path& folder : dictionaryFolders) m_folders.push_back(std::move(folder));
    for (int number = kTextFirstLanguage; number <= kTextLastLanguage; ++number) {
        std::string text = texts.Text(number);
        Language language{foundation::GetSubField(text, 'n'), foundation::GetSubField(text, 't'), {}};
        if (language.name.empty()) continue;
        language.dictionaryName = DictionaryNameOf(language.name);
        m_languages.push_back(std::move(language));
    }
}

std::vector<Language> LexiconCatalog::InstalledLanguages() const {
    std::vector<Language> installed;
    for (const Language& language : m_languages) {
        if (DictionaryFor(language)) installed.push_back(language);
    }
    std::sort(installed.begin(), installed.end(),
              [](const Language& a, const Language& b) { return a.name < b.name; });
    return installed;
}

const Language* LexiconCatalog::FindByName(std::string_view name) const {
    for (const Language& language : m_languages) {
        if (language.name == name) return &language;
    }
    return nullptr;
}

const Language* LexiconCatalog::FindByLexiconFile(std::string_view lexiconFile) const {
    for (const Language& language : m_languages) {
        if (!lexiconFile.empty() && language.lexiconFile == lexiconFile) return &language;
    }
    return nullptr;
}

std::optional<Dictionary> LexiconCatalog::DictionaryFor(const Language& language) const {
    return DictionaryNamed(language.dictionaryName);
}

std::optional<Dictionary> LexiconCatalog::DictionaryNamed(std::string_view dictionaryName) const {
    if (dictionaryName.empty()) return std::nullopt;
    std::string base(dictionaryName);
    for (const fs::path& folder : m_folders) {
        Dictionary dictionary{folder / (base + ".aff"), folder / (base + ".dic")};
        std::error_code error;
        if (fs::is_regular_file(dictionary.affixFile, error) && fs::is_regular_file(dictionary.wordFile, error)) {
            return dictionary;
        }
    }
    return std::nullopt;
}

fs::path LexiconCatalog::UserDictionary() const { return m_lexiconFolder / kUserDictionaryName; }

}  // namespace vb::spelling
