#include "spelling/hunspell_engine.h"
#include "spelling/lexicon_catalog.h"
#include "spelling/user_dictionary.h"

#include "foundation/text_table.h"
#include "isis/file_system.h"
#include "isis/store_commit.h"
#include "spelling_test_support.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace vb::spelling {
namespace {

TEST(HunspellEngine, TestsWordsAndGivesSuggestionsByIndex) {
    vb::test::TempDir dir;
    HunspellEngine engine;
    ASSERT_TRUE(engine.Open(test::WriteSmallDictionary(dir.path()), dir / "custom.dic"));
    EXPECT_TRUE(engine.IsCorrect("manage"));
    EXPECT_TRUE(engine.IsCorrect("Manage"));
    EXPECT_FALSE(engine.IsCorrect("mangae"));
    EXPECT_EQ(engine.Suggestion("recieve", 0), "receive");
    EXPECT_EQ(engine.Suggestion("recieve", 50), "");
    EXPECT_EQ(engine.Suggestion("zzqxw", 0), "");
}

TEST(HunspellEngine, AddedWordsPersistInTheUserDictionaryAcrossRuns) {
    vb::test::TempDir dir;
    Dictionary dictionary = test::WriteSmallDictionary(dir.path());
    const auto userDictionary = dir / "lex" / "custom.dic";
    {
        HunspellEngine engine;
        ASSERT_TRUE(engine.Open(dictionary, userDictionary));
        ASSERT_FALSE(engine.IsCorrect("Vitabrook"));
        EXPECT_TRUE(engine.AddWord("Vitabrook"));
        EXPECT_TRUE(engine.IsCorrect("Vitabrook"));  // the remembered answer was dropped
        EXPECT_TRUE(engine.AddWord("naïve"));
    }
    EXPECT_EQ(vb::test::readFile(userDictionary), "Vitabrook\nnaïve\n");
    HunspellEngine next;
    ASSERT_TRUE(next.Open(dictionary, userDictionary));
    EXPECT_TRUE(next.IsCorrect("Vitabrook"));
    EXPECT_TRUE(next.IsCorrect("naïve"));
}

TEST(HunspellEngine, MissingDictionaryLeavesTheEngineClosedAndAcceptingEverything) {
    vb::test::TempDir dir;
    HunspellEngine engine;
    EXPECT_FALSE(engine.Open(Dictionary{dir / "none.aff", dir / "none.dic"}, dir / "custom.dic"));
    EXPECT_FALSE(engine.IsOpen());
    EXPECT_TRUE(engine.IsCorrect("mangae"));
    EXPECT_EQ(engine.Suggestion("mangae", 0), "");
    EXPECT_FALSE(engine.AddWord("mangae"));
    EXPECT_FALSE(std::filesystem::exists(dir / "custom.dic"));
}

TEST(HunspellEngine, Latin1DictionariesTakeAndGiveUtf8Words) {
    vb::test::TempDir dir;
    Dictionary dictionary{dir / "l1.aff", dir / "l1.dic"};
    vb::test::writeFile(dictionary.affixFile, "SET ISO8859-1\nTRY aeiouc\xE7\n");
    vb::test::writeFile(dictionary.wordFile, "2\nfa\xE7" "ade\nna\xEFve\n");
    HunspellEngine engine;
    ASSERT_TRUE(engine.Open(dictionary, dir / "custom.dic"));
    EXPECT_TRUE(engine.IsCorrect("façade"));
    EXPECT_FALSE(engine.IsCorrect("facade"));
    EXPECT_EQ(engine.Suggestion("facade", 0), "façade");
}

TEST(UserDictionary, ReadsOneWordALineWithCrLfAndBlankLines) {
    vb::test::TempDir dir;
    vb::test::writeFile(dir / "custom.dic", "alpha\r\n\r\nbeta\ngamma");
    EXPECT_EQ(ReadUserDictionary(dir / "custom.dic"), (std::vector<std::string>{"alpha", "beta", "gamma"}));
    ASSERT_TRUE(AppendToUserDictionary(dir / "custom.dic", "delta"));
    EXPECT_EQ(vb::test::readFile(dir / "custom.dic"), "alpha\r\n\r\nbeta\ngamma\ndelta\n");
    EXPECT_TRUE(ReadUserDictionary(dir / "missing.dic").empty());
}

// Several windows or programs adding words at once: every word arrives, and
// an addition waits while another writer holds the file.
TEST(UserDictionary, ConcurrentAdditionsKeepEveryWord) {
    vb::test::TempDir dir;
    const auto file = dir / "lex" / "custom.dic";
    constexpr int kWriters = 4, kWordsEach = 40;
    std::vector<std::thread> writers;
    std::atomic<int> failures = 0;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&, w] {
            for (int i = 0; i < kWordsEach; ++i)
                if (!AppendToUserDictionary(file, "w" + std::to_string(w) + "x" + std::to_string(i))) ++failures;
        });
    }
    for (std::thread& writer : writers) writer.join();
    EXPECT_EQ(failures, 0);
    std::vector<std::string> words = ReadUserDictionary(file);
    EXPECT_EQ(words.size(), static_cast<std::size_t>(kWriters * kWordsEach));
    std::sort(words.begin(), words.end());
    EXPECT_EQ(std::unique(words.begin(), words.end()), words.end());
}

TEST(UserDictionary, AnAdditionWaitsForTheWriterHoldingTheFile) {
    vb::test::TempDir dir;
    const auto file = dir / "custom.dic";
    vb::test::writeFile(file, "alpha\n");
    // Another program's writer lock: a lock of its own on the same lock file.
    auto held = isis::FileSystem::real().tryLock(isis::storeLockPath(file), isis::LockRange::Writer,
                                                 isis::LockKind::Exclusive);
    ASSERT_TRUE(held && *held);
    std::atomic<bool> done = false;
    bool added = false;
    std::thread adder([&] {
        added = AppendToUserDictionary(file, "beta").ok();
        done = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(done) << "added while another writer held custom.dic";
    EXPECT_EQ(vb::test::readFile(file), "alpha\n");
    held->reset();
    adder.join();
    EXPECT_TRUE(added);
    EXPECT_EQ(vb::test::readFile(file), "alpha\nbeta\n");
}

foundation::StringTable LanguageTexts() {
    return foundation::StringTable::Parse(
               "8740\t^nEnglish (American)^tspellUs.lex\n8741\t^nSpanish^tspellESP.lex\n"
               "8742\t^nFrench^t\n8743\t^nGerman^t\n")
        .value();
}

TEST(LexiconCatalog, OffersTheLanguagesWhoseDictionaryIsInstalledInAlphabeticalOrder) {
    vb::test::TempDir dir;
    for (const char* name : {"es_ES", "en_US", "de_DE"}) {
        vb::test::writeFile(dir / "system" / (std::string(name) + ".aff"), "SET UTF-8\n");
        vb::test::writeFile(dir / "system" / (std::string(name) + ".dic"), "1\nword\n");
    }
    foundation::StringTable texts = LanguageTexts();
    LexiconCatalog catalog(texts, dir / "lex", {dir / "system"});
    ASSERT_EQ(catalog.Languages().size(), 4u);
    std::vector<std::string> names;
    for (const Language& language : catalog.InstalledLanguages()) names.push_back(language.name);
    EXPECT_EQ(names, (std::vector<std::string>{"English (American)", "German", "Spanish"}));
    ASSERT_NE(catalog.FindByLexiconFile("spellUs.lex"), nullptr);
    EXPECT_EQ(catalog.FindByLexiconFile("spellUs.lex")->dictionaryName, "en_US");
    EXPECT_EQ(catalog.FindByLexiconFile(""), nullptr);
    EXPECT_FALSE(catalog.DictionaryFor(*catalog.FindByName("French")));
    EXPECT_EQ(catalog.UserDictionary(), dir / "lex" / "custom.dic");
}

TEST(LexiconCatalog, ADictionaryInTheLexiconFolderComesFirst) {
    vb::test::TempDir dir;
    for (const char* folder : {"lex", "system"}) {
        vb::test::writeFile(dir / folder / "en_US.aff", "SET UTF-8\n");
        vb::test::writeFile(dir / folder / "en_US.dic", "1\nword\n");
    }
    foundation::StringTable texts = LanguageTexts();
    LexiconCatalog catalog(texts, dir / "lex", {dir / "system"});
    std::optional<Dictionary> dictionary = catalog.DictionaryNamed("en_US");
    ASSERT_TRUE(dictionary);
    EXPECT_EQ(dictionary->wordFile, dir / "lex" / "en_US.dic");
}

TEST(LexiconCatalog, TheInstalledEnglishDictionaryOpens) {
    foundation::StringTable texts = foundation::StringTable::FromResource().value();
    vb::test::TempDir dir;
    LexiconCatalog catalog(texts, dir / "lex");
    const Language* english = catalog.FindByLexiconFile("spellUs.lex");
    ASSERT_NE(english, nullptr);
    std::optional<Dictionary> dictionary = catalog.DictionaryFor(*english);
    if (!dictionary) GTEST_SKIP() << "hunspell-en-us is not installed";
    HunspellEngine engine;
    ASSERT_TRUE(engine.Open(*dictionary, catalog.UserDictionary()));
    EXPECT_TRUE(engine.IsCorrect("experience"));
    EXPECT_FALSE(engine.IsCorrect("experiance"));
    EXPECT_EQ(engine.Suggestion("experiance", 0), "experience");
}

}  // namespace
}  // namespace vb::spelling
