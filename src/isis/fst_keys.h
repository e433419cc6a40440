// Turns the output of one field selection line's format into keys, by the
// line's indexing technique:
//   0  each non-empty line, whole
//   1  each sub-field text ("^x" splits; text before the first delimiter too)
//   2  each text between "<" and ">"
//   3  each text between "/" and "/"
//   4  each word (a run of word characters, fst_characters.h), stop words left out
//   5–8 as 1–4 with a prefix: the output's first byte is a delimiter and the
//      prefix runs to its next occurrence ("/TXT/…" gives "TXT")
// A "%" in the output starts the next occurrence (from 1). The count numbers
// the keys within an occurrence from 1 — for words, stop words included.
// Keys are folded by the database's key folding (key_folding.h), trimmed of
// blanks and cut to 30 bytes; with Unicode folding, technique 4 takes the
// keywords of splitKeywords.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/result.h"

#include "isis/fst_table.h"
#include "isis/key_folding.h"

namespace vb::isis {

struct FstKey {
    std::string key;
    int occurrence = 1;
    int count = 1;

    friend bool operator==(const FstKey&, const FstKey&) = default;
};

// Each key as it is found, a view valid during the call; the first failure
// stops the visits and is returned.
using FstKeyVisitor = std::function<Status(std::string_view key, int occurrence, int count)>;
Status forEachFstKey(std::string_view formatOutput, int technique, const StopWords& stopWords, KeyFolding folding,
                     const FstKeyVisitor& visit);

std::vector<FstKey> extractFstKeys(std::string_view formatOutput, int technique, const StopWords& stopWords,
                                   KeyFolding folding = KeyFolding::Isis);

}  // namespace vb::isis
