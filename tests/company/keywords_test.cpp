// The keyword tokenizer and key folding shared by the company database's
// index and its searches, and the key look-ups of formats.
#include "isis/key_folding.h"

#include <gtest/gtest.h>

#include "foundation/utf8.h"
#include "isis/format_master_database.h"
#include "isis/fst_format.h"
#include "isis/inverted_file.h"
#include "isis/inverted_rebuild.h"
#include "isis/master_file.h"
#include "isis/search_engine.h"
#include "isis/space.h"
#include "support/test_support.h"

namespace {

using vb::isis::KeyFolding;
using Words = std::vector<std::string>;

TEST(Keywords, NamesInSeveralScriptsAndFormsSplitAndFoldAsUsersExpect) {
    const struct {
        const char* text;
        Words words;
    } cases[] = {
        {"Müller AG", {"MULLER", "AG"}},
        {"müller MULLER Muller", {"MULLER", "MULLER", "MULLER"}},
        {"Coca-Cola", {"COCA-COLA"}},
        {"3M", {"3M"}},
        {"AT&T", {"AT&T"}},
        {"Weiß Straße", {"WEISS", "STRASSE"}},
        {"Ærø Œuvre", {"AERO", "OEUVRE"}},
        {"Łódź Škoda Dvořák", {"LODZ", "SKODA", "DVORAK"}},
        {"Crème brûlée", {"CREME", "BRULEE"}},
        {"Cre\xCC\x81me", {"CREME"}},  // e + combining acute
        {"Ελληνική Ναυτιλία", {"ΕΛΛΗΝΙΚΗ", "ΝΑΥΤΙΛΙΑ"}},
        {"Сибирские технологии, Ёлка", {"СИБИРСКИЕ", "ТЕХНОЛОГИИ", "ЕЛКА"}},
        {"東京 電力", {"東京", "電力"}},
        {"ＡＢＣ，Ｄｅｆ", {"ABC", "DEF"}},
        {"Software, Houston", {"SOFTWARE", "HOUSTON"}},
        {"\xE2\x80\x9CQuoted\xE2\x80\x9D \xC2\xABnames\xC2\xBB", {"QUOTED", "NAMES"}},
        {"a/b(c)[d]{e}<f>g~h_i#j|k=l!m?n'o\"p;q:r.s*t+u", {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K",
                                                          "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U"}},
        {"US$ 12% ^x", {"US$", "12", "^X"}},
        {" \t\r\n ,;. ", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(vb::isis::splitKeywords(c.text), c.words) << c.text;
}

TEST(Keywords, KeysAreCutToTheStoredLengthWithoutSplittingACharacter) {
    const std::string cyrillic = "ПРЕДПРИЯТИЕПРЕДПРИЯТИЕ";  // 22 letters, 44 bytes
    const std::string key = vb::isis::indexKey(cyrillic, KeyFolding::Unicode);
    EXPECT_EQ(key, cyrillic.substr(0, 30));
    EXPECT_EQ(vb::isis::indexKey("aé" + std::string(29, 'x'), KeyFolding::Unicode), "AE" + std::string(28, 'X'));
    // The classic folding keeps its byte-wise table.
    EXPECT_EQ(vb::isis::indexKey(std::string(36, 'a'), KeyFolding::Isis), std::string(30, 'A'));
    EXPECT_EQ(vb::isis::foldKeyText("müller", KeyFolding::Isis), "M\xC3\xBCLLER");
}

// Indexing folds each keyword once: a folded text must fold to itself, for
// every character inside a word (surrogates and values past U+10FFFF too, as
// the decoder reads them from damaged text).
TEST(Keywords, FoldingAFoldedTextChangesNothing) {
    for (char32_t c = 0; c <= 0x1FFFFF; ++c) {
        std::string text = "a";
        vb::foundation::AppendCodePoint(text, c);
        text += "b";
        const std::string folded = vb::isis::foldKeyText(text, KeyFolding::Unicode);
        ASSERT_EQ(vb::isis::foldKeyText(folded, KeyFolding::Unicode), folded) << "U+" << std::hex << unsigned(c);
    }
}

// A small database indexed with the given folding: record 1 holds a name in
// field 10 and a long key in field 20.
struct SmallDatabase {
    vb::test::TempDir dir;
    std::optional<vb::isis::Space> space;
    std::optional<vb::isis::InvertedFile> inverted;

    explicit SmallDatabase(KeyFolding folding) {
        const auto base = dir / "small";
        auto created = vb::isis::Space::create(base);
        EXPECT_TRUE(created.ok());
        space.emplace(std::move(*created));
        vb::isis::Record record(1);
        record.add(10, "Müller & Söhne AT&T 3M");
        record.add(20, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
        EXPECT_TRUE(space->masterFile().write(record));
        EXPECT_TRUE(space->masterFile().flush());
        auto table = vb::isis::FieldSelectionTable::parse("10 4 v10\n20 0 v20\n");
        vb::isis::format::MasterFormatDatabase database(space->masterFile());
        auto indexer = vb::isis::FstIndexer::create(std::move(*table), {}, vb::isis::displayFormatCompiler(&database),
                                                    folding);
        EXPECT_TRUE(vb::isis::buildInvertedFile(space->masterFile(), *indexer, base).ok());
        auto opened = vb::isis::InvertedFile::open(base);
        EXPECT_TRUE(opened.ok());
        inverted.emplace(std::move(*opened));
        inverted->setKeyFolding(folding);
    }

    std::size_t found(const std::string& expression) {
        auto result = vb::isis::SearchEngine(*inverted).run(expression);
        return result ? result->mfns.size() : 0;
    }
};

TEST(Keywords, EveryIndexedWordOfAUnicodeDatabaseIsFoundAsTyped) {
    SmallDatabase db(KeyFolding::Unicode);
    for (const char* typed : {"müller", "MULLER", "\"Müller\"", "söhne", "\"AT&T\"", "3m"})
        EXPECT_EQ(db.found(typed), 1u) << typed;
    EXPECT_EQ(db.found("meier"), 0u);
}

TEST(Keywords, FormatLookUpsFoldAndCutKeysAsTheInvertedFileStoresThem) {
    for (KeyFolding folding : {KeyFolding::Isis, KeyFolding::Unicode}) {
        SmallDatabase db(folding);
        // 36 characters typed in lower case; the file holds the first 30, upper-cased.
        ASSERT_TRUE(db.space->setDisplayFormat("f(l('abcdefghijklmnopqrstuvwxyz0123456789'),1,0),'/',"
                                               "f(npost('abcdefghijklmnopqrstuvwxyz0123'),1,0)"));
        ASSERT_TRUE(db.space->read(0, 1));
        EXPECT_EQ(*db.space->formatRecord(0, &*db.inverted), "1/1");
        // Without the inverted file the look-up says so instead of finding nothing.
        EXPECT_FALSE(db.space->formatRecord(0).ok());
    }
    SmallDatabase unicode(KeyFolding::Unicode);
    ASSERT_TRUE(unicode.space->setDisplayFormat("f(l('müller'),1,0)"));
    ASSERT_TRUE(unicode.space->read(0, 1));
    EXPECT_EQ(*unicode.space->formatRecord(0, &*unicode.inverted), "1");
}

}  // namespace
