#include "spelling/words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vb::spelling {
namespace {

std::vector<std::string> Split(std::string_view text, const SeparatorSet& separators) {
    std::vector<std::string> words;
    for (std::string_view word : SplitWords(text, separators)) words.emplace_back(word);
    return words;
}

using Words = std::vector<std::string>;

TEST(SplitWords, TheThreeSeparatorSetsDifferInHyphenAndApostrophe) {
    const std::string text = "well-known it's";
    EXPECT_EQ(Split(text, WordRuleSeparators()), (Words{"well-known", "it", "s"}));
    EXPECT_EQ(Split(text, SpellRuleSeparators()), (Words{"well", "known", "it's"}));
    EXPECT_EQ(Split(text, DocumentSeparators()), (Words{"well-known", "it's"}));
}

TEST(SplitWords, NonAsciiSeparatorsSplitAndOtherLettersStay) {
    EXPECT_EQ(Split("¿qué?·año¬¡sí!", SpellRuleSeparators()), (Words{"qué", "año", "sí"}));
    EXPECT_EQ(Split("a\r\nb\tc,d;e.f:g*h+i(j)k[l]m{n}o<p>q/r\\s~t_u#v|w=x\"y", WordRuleSeparators()).size(), 25u);
}

TEST(SplitWords, RunsOfSeparatorsAndEmptyTextGiveNoEmptyWords) {
    EXPECT_TRUE(Split("", DocumentSeparators()).empty());
    EXPECT_TRUE(Split(" ,.; ", DocumentSeparators()).empty());
    EXPECT_EQ(Split("  one,, two  ", DocumentSeparators()), (Words{"one", "two"}));
}

TEST(IsSpellCheckable, SkipsNumbersAcronymsAndWordsStartingWithADigit) {
    struct Case {
        const char* word;
        bool checked;
    };
    for (const Case& c : {Case{"NASA", false}, Case{"2004", false}, Case{"3rd", false}, Case{"IBM's", true},
                          Case{"Recieve", true}, Case{"ÉCOLE", false}, Case{"école", true}, Case{"", false}}) {
        EXPECT_EQ(IsSpellCheckable(c.word), c.checked) << c.word;
    }
}

}  // namespace
}  // namespace vb::spelling
