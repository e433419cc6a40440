// How a database folds the text of its keys, and the keyword tokenizer of
// the databases this program builds itself.
//
// KeyFolding::Isis is the classic table (fst_characters.h): byte-wise
// upper-casing of ASCII and code page 437 letters, a 30-byte cut. Databases
// made by other CDS/ISIS tools use it and keep answering as they always did.
//
// KeyFolding::Unicode is for UTF-8 databases of our own (the company
// database): letters of every script are word characters; case and accents
// fold (Müller, müller and MULLER are one key; ß is SS, Æ is AE); digits,
// "-", "&", "$", "@" and other signs stay inside a keyword, so "Coca-Cola",
// "3M" and "AT&T" are single keys. Keywords end at blanks and at the
// punctuation listed in key_folding.cpp. The same function splits the text
// that is indexed and the words a user types, so every indexed keyword is
// found by typing it. Keys are cut to 30 bytes at a character boundary.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vb::isis {

enum class KeyFolding { Isis, Unicode };

// The text folded as keys of that kind are (no splitting, no cut).
std::string foldKeyText(std::string_view text, KeyFolding folding);

// The key as the inverted file stores it: folded, cut to the stored key
// length, trailing blanks dropped.
std::string indexKey(std::string_view text, KeyFolding folding);
// The same for text already folded that way (a keyword of forEachKeyword):
// folding twice changes nothing, so the key is only cut.
void cutFoldedKey(std::string& folded, KeyFolding folding);

// The folded keywords of a text in order (Unicode folding), none empty.
std::vector<std::string> splitKeywords(std::string_view text);
void forEachKeyword(std::string_view text, const std::function<void(std::string&&)>& visit);
// The same keywords as views of one buffer, each valid during its call: no
// allocation per keyword.
void forEachKeywordView(std::string_view text, const std::function<void(std::string_view)>& visit);

}  // namespace vb::isis
