// The word-list engine behind the spell checker and the advisor's spelling
// rule: open a dictionary together with the user's own word list, test a
// word, give the k-th suggestion for a word, add a word to the user's list,
// close. HunspellEngine is the implementation the program uses.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vb::spelling {

namespace fs = std::filesystem;

// A dictionary as files: the affix file and the word list.
struct Dictionary {
    fs::path affixFile;
    fs::path wordFile;
};

class SpellEngine {
public:
    virtual ~SpellEngine() = default;
    // Opens the dictionary and the user dictionary (one word a line; a
    // missing file counts as empty and is created by the first AddWord).
    // False when the dictionary cannot be used; the engine is then closed.
    virtual bool Open(const Dictionary& dictionary, const fs::path& userDictionary) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // True for a correct word; a closed engine accepts every word.
    virtual bool IsCorrect(std::string_view word) = 0;
    // Suggestion number index (0, 1, …) for word; empty when there are no more.
    virtual std::string Suggestion(std::string_view word, int index) = 0;
    // Accepts word from now on and appends it to the user dictionary file;
    // false when the file could not be written (the word is accepted anyway
    // for this run).
    virtual bool AddWord(std::string_view word) = 0;
};

}  // namespace vb::spelling
