// Address lists that need no package: a file of address blocks, one
// company, and the sample.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/text_table.h"
#include "printing/address_list.h"
#include "support/test_support.h"

namespace vb::printing {
namespace {

// Walks the list with More and NextOne, which leaves it at its end, so afterwards CompanyName
// reads empty.
std::vector<CAddressFileList::Entry> walk(IAddressList& list) {
    std::vector<CAddressFileList::Entry> seen;
    for (; list.More(); list.NextOne()) seen.push_back({list.CompanyName(), list.CompanyAddress()});
    return seen;
}

TEST(AddressFileList, BlocksSeparatedByEmptyLines) {
    const std::string text =
        "\xEF\xBB\xBF" "Acme Tools\r\nAttn: Ann Lee\r\n12 Elm St\r\n\r\n  \n\n"
        "Żabka Café\nul. Długa 5\n\nNo Address Ltd\n";
    // The byte order mark is dropped, lines holding only spaces separate blocks like empty ones,
    // and the address lines after a name are joined with a bare \r.
    CAddressFileList list = CAddressFileList::Parse(text);
    const auto seen = walk(list);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].name, "Acme Tools");
    EXPECT_EQ(seen[0].address, "Attn: Ann Lee\r12 Elm St");
    EXPECT_EQ(seen[1].name, "Żabka Café");
    EXPECT_EQ(seen[1].address, "ul. Długa 5");
    EXPECT_EQ(seen[2].name, "No Address Ltd");
    EXPECT_EQ(seen[2].address, "");
    EXPECT_EQ(list.CompanyName(), "");
    // Text made only of blank lines yields no entries.
    EXPECT_EQ(CAddressFileList::Parse("\n \n").Count(), 0u);
}

TEST(AddressFileList, UnreadableFileIsAnError) {
    test::TempDir dir;
    const auto missing = CAddressFileList::Read((dir / "none.txt").string());
    // A missing file gives a false result whose message names the file.
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.message().find("none.txt"), std::string::npos);
    test::writeFile(dir / "a.txt", "One\nLine\n");
    const auto read = CAddressFileList::Read((dir / "a.txt").string());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Count(), 1u);
}

TEST(SingleAddressList, OneCompanyAskedOnce) {
    // CRLF, the literal \par with its following space, and a lone LF all become a single \r in the
    // address.
    CSingleAddressList list("Acme", "Reference code: 42\r\nAnn Lee (Buyer)\\par 12 Elm St\nSpringfield");
    EXPECT_TRUE(list.More());
    EXPECT_EQ(list.CompanyAddress(), "Reference code: 42\rAnn Lee (Buyer)\r12 Elm St\rSpringfield");
    list.NextOne();
    EXPECT_FALSE(list.More());
    // After the one company, More stays false on repeated calls.
    EXPECT_FALSE(list.More());
}

TEST(FakeAddressList, SampleCompanyWithCrLines) {
    auto texts = foundation::StringTable::FromResource();
    ASSERT_TRUE(texts);
    CFakeAddressList list(*texts);
    // The sample list reports no more entries from the start, yet still offers a name and an
    // address.
    EXPECT_FALSE(list.More());
    EXPECT_FALSE(list.CompanyName().empty());
    const std::string address = list.CompanyAddress();
    EXPECT_EQ(std::count(address.begin(), address.end(), '\r'), 2);
    // rfind with position 0 succeeds only at the start, so the address must begin with "Attn: ".
    EXPECT_EQ(address.rfind("Attn: ", 0), 0u);
}

}  // namespace
}  // namespace vb::printing
