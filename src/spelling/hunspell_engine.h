// SpellEngine on Hunspell. Word tests and suggestions are remembered per
// word (the advisor asks about the same words on every keystroke); the
// memory is bounded and cleared when a word is added. Dictionaries in UTF-8
// and ISO 8859-1 are supported; words are UTF-8 on both sides of the API.
#pragma once

#include "spelling/spell_engine.h"

#include <memory>
#include <unordered_map>
#include <vector>

class Hunspell;

namespace vb::spelling {

class HunspellEngine final : public SpellEngine {
public:
    HunspellEngine();
    ~HunspellEngine() override;

    bool Open(const Dictionary& dictionary, const fs::path& userDictionary) override;
    void Close() override;
    bool IsOpen() const override { return m_hunspell != nullptr; }
    bool IsCorrect(std::string_view word) override;
    std::string Suggestion(std::string_view word, int index) override;
    bool AddWord(std::string_view word) override;

private:
    std::string ToDictionary(std::string_view word) const;
    std::string FromDictionary(std::string_view word) const;
    const std::vector<std::string>& Suggestions(std::string_view word);
    void ForgetAnswers();

    std::unique_ptr<Hunspell> m_hunspell;
    fs::path m_userDictionary;
    bool m_latin1 = false;
    std::unordered_map<std::string, bool> m_correct;
    std::unordered_map<std::string, std::vector<std::string>> m_suggestions;
};

}  // namespace vb::spelling
