// Building a company database from CSV: bad input names its line and column
// and writes nothing; quoting follows RFC 4180; the tool's commands.
#include "company/company_db_builder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "company/company_store.h"
#include "company_fixture.h"
#include "isis/format_master_database.h"
#include "isis/fst_format.h"
#include "isis/inverted_rebuild.h"
#include "isis/master_file.h"

namespace {

namespace fs = std::filesystem;
using vb::test::readFile;
using vb::test::writeFile;

// Every test CSV starts with this header. Columns count from 1, so sales is column 11, employees
// 12 and profile 13, the numbers the expected errors cite.
const std::string kHeader = "name,street,postal_code,city,state,sector,contacts,phones,faxes,web,sales,employees,profile\n";

TEST(Builder, BadInputNamesLineAndColumnAndWritesNothing) {
    // The error is a fragment that the message must contain, not the whole message.
    const struct {
        std::string csv;
        std::string error;
    } cases[] = {
        {"name,street\nA,B\n", "line 1: the header must be exactly"},
        {kHeader + "A,,,,,,,,,,12,,\nB,,,,,,,,,,1.5,,\n", "line 3, column 11 (sales): not a whole number"},
        {kHeader + "A,,,,,,,,,,,-4,\n", "line 2, column 12 (employees): not a whole number"},
        {kHeader + ",,,,,,,,,,,,\n", "line 2, column 1 (name): a company needs a name"},
        {kHeader + "A,,,,,\n", "line 2: the row has 6 columns instead of 13"},
        {kHeader + "A,,,,,,Mr.|Smith,,,,,,\n", "line 2, column 7 (contacts): each contact is"},
        {kHeader + "A,\"unclosed,,,,,,,,,,,\n", "a quoted field is not closed"},
        {kHeader + "A,x\"y,,,,,,,,,,,\n", "line 2, column 2 (street): a quote inside an unquoted field"},
        {kHeader + "A^b,,,,,,,,,,,,\n", "line 2, column 1 (name): \"^\""},
        {kHeader + "A,,,,,\xE9t\xE9,,,,,,,\n", "line 2, column 6 (sector): the text is not UTF-8"},
        {kHeader + "A,,,,," + std::string(65, 's') + ",,,,,,,\n", "column 6 (sector): longer than 64"},
        {kHeader, "holds no company"},
        {kHeader + "A,,,,,,,,,,,," + std::string(30001, 'p') + "\n", "line 2: the company's texts are longer"},
    };
    // A fresh directory per case lets the count below see only what this one build left behind.
    for (const auto& c : cases) {
        vb::test::TempDir dir;
        writeFile(dir / "in.csv", c.csv);
        const auto report = vb::company::BuildCompanyDatabase(dir / "in.csv", dir / "emp");
        ASSERT_FALSE(report.ok()) << c.csv;
        EXPECT_NE(report.message().find(c.error), std::string::npos) << report.message();
        // A count of one means only in.csv is left. The failing build left no database file and no
        // temporary.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1) << c.error;
    }
}

// The builder reads the file twice (checking, then writing): a file that
// changes in between fails the build, and neither the old database nor a
// half-built one is touched or left.
TEST(Builder, AFileChangedDuringTheBuildFailsItAndLeavesTheOldDatabase) {
    // Each entry of changes differs from these rows in a different way: one row more, one row
    // fewer, an unclosed quote, or a renamed second row with the row count unchanged.
    const std::string rows = kHeader + "Alpha,,,,,,,,,,,,\nBeta,,,,,,,,,,,,\n";
    const std::string changes[] = {kHeader + "Alpha,,,,,,,,,,,,\nBeta,,,,,,,,,,,,\nGamma,,,,,,,,,,,,\n",
                                   kHeader + "Alpha,,,,,,,,,,,,\n", kHeader + "Alpha,,,,,,,,,,,,\nBeta,\"open,,\n",
                                   kHeader + "Alpha,,,,,,,,,,,,\nBetter,,,,,,,,,,,,\n"};
    for (const std::string& changed : changes) {
        vb::test::TempDir dir;
        // An existing database is built first, so the test can check that the failed rebuild
        // leaves it unchanged.
        writeFile(dir / "old.csv", kHeader + "Old,,,,,,,,,,,,\n");
        ASSERT_TRUE(vb::company::BuildCompanyDatabase(dir / "old.csv", dir / "emp").ok());
        const std::string oldMaster = readFile(dir / "emp.mst");
        writeFile(dir / "in.csv", rows);
        vb::company::CompanyBuildOptions options;
        // The test relies on the "ordering" step being reported after the checking read and before
        // the writing read. Rewriting the input there makes the second read differ from the first.
        options.progress = [&](std::string_view step) {
            if (step == "ordering") writeFile(dir / "in.csv", changed);
        };
        const auto report = vb::company::BuildCompanyDatabase(dir / "in.csv", dir / "emp", options);
        ASSERT_FALSE(report.ok()) << changed;
        EXPECT_NE(report.message().find("in.csv changed while the database was being built"), std::string::npos)
            << report.message();
        // Comparing the master file's bytes shows the old database was not replaced, not merely
        // that it still opens.
        EXPECT_EQ(readFile(dir / "emp.mst"), oldMaster);
        // Any name still holding ".building" would be a half-built database that the failure left
        // behind.
        for (const auto& entry : fs::directory_iterator(dir.path()))
            EXPECT_EQ(entry.path().string().find(".building"), std::string::npos) << entry.path();
    }
}

// The input has a quoted name with a comma, a quoted street spanning a line break, doubled quotes,
// a blank line and a CRLF row. The names and cities are not ASCII.
TEST(Builder, QuotedFieldsAndLayoutMeetTheProgramsConditions) {
    vb::test::TempDir dir;
    // Bytes come before the header, and the build is still expected to succeed.
    writeFile(dir / "in.csv", "\xEF\xBB\xBF" + kHeader +
                                  "\"Smith, Jones & Co.\",\"1 Main St\nSuite 2\",,Dallas,Texas,Law,,,,,7,,\"He said \"\"hi\"\"\"\n\n"
                                  "Ünïcode GmbH,,,Köln,NRW,Law,,,,,,,\r\n");
    const auto report = vb::company::BuildCompanyDatabase(dir / "in.csv", dir / "emp");
    ASSERT_TRUE(report.ok()) << report.message();
    // The blank line adds no company. Both rows say Law, so there is one sector. Texas and NRW
    // make two states.
    EXPECT_EQ(report->companies, 2u);
    EXPECT_EQ(report->sectors, 1u);
    EXPECT_EQ(report->states, 2u);
    auto store = vb::company::CompanyStore::open(dir / "emp");
    ASSERT_TRUE(store.ok());
    EXPECT_EQ(store->companyCount(), 2u);
    // This loads record 1 before the fieldText reads below, which all pass 0 as their first
    // argument.
    ASSERT_TRUE(store->space().read(0, 1));
    // Once the surrounding quotes are removed, the comma and ampersand stay inside the name.
    EXPECT_EQ(store->fieldText(0, 10, 100), "Smith, Jones & Co.");
    // The line break inside the quoted street is stored as a single space.
    EXPECT_EQ(store->fieldText(0, 11, 100), "1 Main St Suite 2");
    // Each doubled quote inside a quoted field becomes one quote.
    EXPECT_EQ(store->fieldText(0, 130, 100), "He said \"hi\"");
    // City and state keys are both searched under tag 14, and lower-case "koln" finds Köln. MFNs
    // count from 1 in file order, so the second row is MFN 2.
    EXPECT_EQ(store->find("koln/(14)"), (std::vector<vb::isis::Mfn>{2}));
    EXPECT_EQ(store->find("texas/(14)"), (std::vector<vb::isis::Mfn>{1}));
    // Tag 70 holds the sector, and both rows share Law, so both MFNs come back in ascending order.
    EXPECT_EQ(store->find("law/(70)"), (std::vector<vb::isis::Mfn>{1, 2}));
    // The quoted term matches SMITH even though the stored name has "Smith," with a trailing
    // comma.
    EXPECT_EQ(store->find("\"SMITH\"/(10)"), (std::vector<vb::isis::Mfn>{1}));
    EXPECT_TRUE(vb::company::CheckCompanyDatabase(dir / "emp").ok());
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find("building"), std::string::npos) << entry.path();
}

// Rebuilds a company database's inverted file the engine's generic way — its
// BASE.fst and BASE.stw run on every record of its master file — next to a
// copy of the master file, and expects the same files the builder made.
void expectGenericIndexMatches(const fs::path& base, const fs::path& dir) {
    // The copy is named "generic" inside dir, so it sits beside the base without overwriting any
    // of its files.
    const fs::path copy = dir / "generic";
    // Only the master and cross-reference files are copied. The inverted files are rebuilt from
    // them.
    for (const char* extension : {".mst", ".xrf"}) fs::copy_file(base.string() + extension, copy.string() + extension);
    auto table = vb::isis::FieldSelectionTable::parse(readFile(base.string() + ".fst"));
    ASSERT_TRUE(table.ok()) << table.message();
    auto master = vb::isis::MasterFile::open(vb::isis::FileSystem::real(), copy);
    ASSERT_TRUE(master.ok()) << master.message();
    // The compiler receives this database by address. It stays alive until the function returns,
    // past the inverted build.
    vb::isis::format::MasterFormatDatabase database(**master);
    // The builder's output can match only if this folding is the one the builder used. Another
    // test reads UNICODE from the .kfo file.
    auto indexer = vb::isis::FstIndexer::create(std::move(*table),
                                                vb::isis::StopWords::parse(readFile(base.string() + ".stw")),
                                                vb::isis::displayFormatCompiler(&database), vb::isis::KeyFolding::Unicode);
    ASSERT_TRUE(indexer.ok()) << indexer.message();
    ASSERT_TRUE(vb::isis::buildInvertedFile(**master, *indexer, copy).ok());
    // Each inverted-file part is compared byte for byte. Any difference in keys, their order or
    // their postings fails.
    for (const char* extension : {".cnt", ".n01", ".n02", ".l01", ".l02", ".ifp"})
        EXPECT_TRUE(readFile(base.string() + extension) == readFile(copy.string() + extension))
            << base << extension << " differs from the generic build";
}

TEST(Builder, CompanyKeysAreThoseOfTheFieldSelectionTable) {
    // Texts where printing and key extraction could part ways: "%" starts an
    // occurrence, markup-like and quoted text, keys past 30 bytes, stop words,
    // other scripts, no city, state or sector.
    vb::test::TempDir dir;
    // The header is followed by four companies. The first row's profile, its thirteenth column,
    // carries most of the hard texts.
    writeFile(dir / "in.csv", kHeader +
                                  "\"100% <b>Müller</b> & Söhne, \"\"AT&T\"\" 3M\",,,Köln,NRW,Straße & Bau,,,,,,,"
                                  "The a Coca-Cola %% Pneumonoultramicroscopicsilicovolcanoconiosis Ω/ω 東京\n"
                                  "Δelta / Москва,,,,,,,,,,,,\n"
                                  "Los Angeles Inc,,,Los Angeles,California,Law,,,,,5,6,SEC=1 MFN=2 txt\n"
                                  "Ünïcode GmbH,,,'s-Hertogenbosch,,Law,,,,,,,(profile) [x] {y}\n");
    const auto report = vb::company::BuildCompanyDatabase(dir / "in.csv", dir / "emp");
    ASSERT_TRUE(report.ok()) << report.message();
    // Passing dir.path() puts the generic copy next to emp.
    expectGenericIndexMatches(dir / "emp", dir.path());
}

TEST(Builder, SampleDatabaseKeysAreThoseOfTheFieldSelectionTable) {
    vb::test::TempDir dir;
    // The sample database shipped at VB_SAMPLE_COMPANY_DB must index exactly as the generic path
    // does.
    expectGenericIndexMatches(VB_SAMPLE_COMPANY_DB, dir.path());
}

// The command goes through the shell, so arguments may carry redirections such as "> file". The
// result is the exit code, or -1 when the process did not exit normally.
int run(const std::string& arguments) {
    const std::string command = (vb::test::binDir() / "vbcompanydb").string() + " " + arguments;
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(VbCompanyDb, SearchBrowseCardAndBuildAsAUserRunsThem) {
    ASSERT_TRUE(fs::exists(vb::test::binDir() / "vbcompanydb")) << "build the vbcompanydb target first";
    vb::test::CompanyFixture fixture;
    const std::string db = fixture.base.string(), out = (fixture.dir / "out.txt").string();
    // Each hit line holds tab-separated rank, score, MFN and name. The scores 24 and 6 match those
    // CompanyDbTest gets for the same query.
    ASSERT_EQ(run("search " + db + " 'zyxel quorp' > " + out), 0);
    EXPECT_EQ(readFile(out), "1\t24\t1\tZyxel Quorp Labs\n2\t6\t3\tAcme Widgets\n");
    // A query with no hits still exits 0 and prints nothing.
    EXPECT_EQ(run("search " + db + " 'nothing here' > " + out), 0);
    EXPECT_EQ(readFile(out), "");
    // Order 711 prints MFNs one per line, in the sequence CompanyDbTest expects for kOrderName.
    ASSERT_EQ(run("browse " + db + " 711 > " + out), 0);
    EXPECT_EQ(readFile(out), "3\n2\n4\n1\n");
    ASSERT_EQ(run("card " + db + " 1 > " + out), 0);
    // rfind from position 0 tests only that the card begins with an RTF header.
    EXPECT_EQ(readFile(out).rfind("{\\rtf1", 0), 0u);
    // The fixture has four companies, so MFN 77 makes the command exit 1 with its error on stderr.
    EXPECT_EQ(run("card " + db + " 77 2> " + out), 1);

    writeFile(fixture.dir / "bad.csv", kHeader + "A,,,,,,,,,,x,,\n");
    // "x" in the sales column fails the build, and the tool prints the builder's line and column
    // on stderr.
    EXPECT_EQ(run("build --csv " + (fixture.dir / "bad.csv").string() + " " + (fixture.dir / "bad").string() +
                  " 2> " + out), 1);
    EXPECT_NE(readFile(out).find("line 2, column 11 (sales)"), std::string::npos);
}

// vbisis folds the terms it is given as the database records it folds its
// keys: Москва, müller and 3M as the company search finds them.
TEST(VbCompanyDb, VbisisSearchesAndListsACompanyDatabaseAsItFoldsItsKeys) {
    ASSERT_TRUE(fs::exists(vb::test::binDir() / "vbisis")) << "build the vbisis target first";
    vb::test::CompanyFixture fixture;
    // The builder records its chosen folding in the .kfo file beside the database.
    EXPECT_EQ(readFile(fixture.base.string() + ".kfo"), "UNICODE\r\n");
    const std::string vbisis = (vb::test::binDir() / "vbisis").string() + " ";
    const std::string db = fixture.base.string(), out = (fixture.dir / "out.txt").string();
    ASSERT_EQ(std::system((vbisis + "search " + db + " 'москва/(10)' > " + out).c_str()), 0);
    EXPECT_EQ(readFile(out), "hits 1\nmfns 2\n");
    // With "*" between two words, only the two records holding both words are returned.
    ASSERT_EQ(std::system((vbisis + "search " + db + " 'zyxel * quorp' > " + out).c_str()), 0);
    EXPECT_EQ(readFile(out), "hits 2\nmfns 1 3\n");
    ASSERT_EQ(std::system((vbisis + "terms " + db + " москва > " + out).c_str()), 0);
    // The term listing prints the stored key as escaped bytes, followed by its posting line.
    EXPECT_EQ(readFile(out), "term 2 1 \\xd0\\x9c\\xd0\\x9e\\xd0\\xa1\\xd0\\x9a\\xd0\\x92\\xd0\\x90\npost 2 10 1 2\neof\n");

    // A folding this program does not know is an error, not a silent miss.
    writeFile(fixture.base.string() + ".kfo", "KLINGON\r\n");
    // The search exits non-zero with a message naming the .kfo file.
    EXPECT_NE(std::system((vbisis + "search " + db + " 'москва' 2> " + out).c_str()), 0);
    EXPECT_NE(readFile(out).find("emp.kfo names a key folding"), std::string::npos) << readFile(out);
}

// Orders break ties by the folded name, then by file order: equal names
// (Müller and MULLER), names alike in their first eight bytes, a name that
// begins another.
TEST(VbCompanyDb, OrdersBreakTiesByNameThenByFileOrder) {
    vb::test::TempDir dir;
    // Rows are MFNs 1 to 5. Zeta Industries Alpha and Beta share their first eight bytes, Zeta
    // begins both, and Müller and MULLER fold alike.
    writeFile(dir / "in.csv", kHeader +
                                  "Zeta Industries Beta,,,,Texas,Law,,,,,10,5,\n"
                                  "Müller,,,,Ohio,Law,,,,,10,5,\n"
                                  "Zeta Industries Alpha,,,,Texas,Art,,,,,10,7,\n"
                                  "MULLER,,,,Ohio,Art,,,,,,5,\n"
                                  "Zeta,,,,Texas,Law,,,,,20,5,\n");
    ASSERT_TRUE(vb::company::BuildCompanyDatabase(dir / "in.csv", dir / "emp").ok());
    const struct {
        int order;
        // Each order was traced against the rows. For 711 (name), the tied Müller and MULLER keep
        // file order 2, 4; Zeta 5 then comes before Zeta Industries Alpha 3 and Beta 1. For 715,
        // sales 20 puts MFN 5 first, the sales of 10 follow by name as 2, 3, 1, and MFN 4, with no
        // sales, comes last. For 719, the Art rows come first, MULLER 4 before Zeta Industries
        // Alpha 3.
        std::string mfns;
    } cases[] = {{711, "2\n4\n5\n3\n1\n"},
                 {714, "2\n4\n5\n3\n1\n"},
                 {715, "5\n2\n3\n1\n4\n"},
                 {717, "3\n2\n4\n5\n1\n"},
                 {719, "4\n3\n2\n5\n1\n"}};
    const std::string out = (dir / "out.txt").string();
    for (const auto& c : cases) {
        ASSERT_EQ(run("browse " + (dir / "emp").string() + " " + std::to_string(c.order) + " > " + out), 0);
        EXPECT_EQ(readFile(out), c.mfns) << c.order;
    }
}

TEST(VbCompanyDb, TheSampleDatabaseHoldsTwoThousandCompanies) {
    const std::string db = VB_SAMPLE_COMPANY_DB;
    vb::test::TempDir dir;
    const std::string out = (dir / "out.txt").string();
    // The check command must accept the sample database.
    ASSERT_EQ(run("check " + db + " > " + out), 0);
    auto store = vb::company::CompanyStore::open(db);
    ASSERT_TRUE(store.ok());
    EXPECT_EQ(store->companyCount(), 2000u);
    ASSERT_EQ(run("search " + db + " 'software houston müller' > " + out), 0);
    const std::string hits = readFile(out);
    EXPECT_NE(hits.find("\tMüller"), std::string::npos);
    // The first result line starts with rank 1, and some hit's name begins with Müller.
    EXPECT_EQ(hits.rfind("1\t", 0), 0u);
}

}  // namespace
