#include "spelling/hunspell_engine.h"

#include "foundation/utf8.h"
#include "spelling/user_dictionary.h"

#include <hunspell/hunspell.hxx>

#include <system_error>

namespace vb::spelling {

namespace {

// Bounds of the per-word memories; a full memory is simply cleared.
constexpr std::size_t kMaxRememberedWords = 20000;
constexpr std::size_t kMaxRememberedSuggestions = 2000;

bool IsReadableFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

}  // namespace

HunspellEngine::HunspellEngine() = default;
HunspellEngine::~HunspellEngine() = default;

bool HunspellEngine::Open(const Dictionary& dictionary, const fs::path& userDictionary) {
    Close();
    if (!IsReadableFile(dictionary.affixFile) || !IsReadableFile(dictionary.wordFile)) return false;
    m_hunspell = std::make_unique<Hunspell>(dictionary.affixFile.string().c_str(),
                                            dictionary.wordFile.string().c_str());
    const std::string& encoding = m_hunspell->get_dict_encoding();
    m_latin1 = encoding == "ISO8859-1" || encoding == "ISO-8859-1";
    m_userDictionary = userDictionary;
    for (const std::string& word : ReadUserDictionary(userDictionary)) m_hunspell->add(ToDictionary(word));
    return true;
}

void HunspellEngine::Close() {
    m_hunspell.reset();
    m_userDictionary.clear();
    ForgetAnswers();
}

bool HunspellEngine::IsCorrect(std::string_view word) {
    if (!m_hunspell) return true;
    std::string key(word);
    auto known = m_correct.find(key);
    if (known != m_correct.end()) return known->second;
    if (m_correct.size() >= kMaxRememberedWords) m_correct.clear();
    bool correct = m_hunspell->spell(ToDictionary(word));
    m_correct.emplace(std::move(key), correct);
    return correct;
}

std::string HunspellEngine::Suggestion(std::string_view word, int index) {
    if (!m_hunspell || index < 0) return {};
    const std::vector<std::string>& all = Suggestions(word);
    return static_cast<std::size_t>(index) < all.size() ? all[static_cast<std::size_t>(index)] : std::string();
}

bool HunspellEngine::AddWord(std::string_view word) {
    if (!m_hunspell || word.empty()) return false;
    m_hunspell->add(ToDictionary(word));
    ForgetAnswers();
    return AppendToUserDictionary(m_userDictionary, word).ok();
}

const std::vector<std::string>& HunspellEngine::Suggestions(std::string_view word) {
    std::string key(word);
    auto known = m_suggestions.find(key);
    if (known != m_suggestions.end()) return known->second;
    if (m_suggestions.size() >= kMaxRememberedSuggestions) m_suggestions.clear();
    std::vector<std::string> suggestions;
    for (const std::string& suggestion : m_hunspell->suggest(ToDictionary(word))) {
        if (!suggestion.empty()) suggestions.push_back(FromDictionary(suggestion));
    }
    return m_suggestions.emplace(std::move(key), std::move(suggestions)).first->second;
}

void HunspellEngine::ForgetAnswers() {
    m_correct.clear();
    m_suggestions.clear();
}

// A character outside Latin-1 cannot be in a Latin-1 dictionary; it becomes
// a byte no word holds, so the word is reported as unknown.
std::string HunspellEngine::ToDictionary(std::string_view word) const {
    if (!m_latin1) return std::string(word);
    std::string out;
    std::size_t pos = 0;
    while (pos < word.size()) {
        char32_t c = foundation::NextCodePoint(word, pos);
        out += static_cast<char>(c < 256 ? c : 0x7F);
    }
    return out;
}

std::string HunspellEngine::FromDictionary(std::string_view word) const {
    if (!m_latin1) return std::string(word);
    std::string out;
    for (char byte : word) foundation::AppendCodePoint(out, static_cast<unsigned char>(byte));
    return out;
}

}  // namespace vb::spelling
