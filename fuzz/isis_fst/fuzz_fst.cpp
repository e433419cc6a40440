// libFuzzer target: arbitrary bytes as a field selection table. The first
// line that holds only "--" splits the input into the table and a stop-word
// list; a table that compiles indexes a record with repeated fields and
// sub-fields.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "isis/fst_format.h"
#include "isis/fst_indexer.h"
#include "isis/fst_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const vb::isis::Record record = [] {
        vb::isis::Record r(7);
        r.add(24, "Introduction to databases");
        r.add(70, "^aSmith^bJohn");
        r.add(70, "^aDoe^bJane");
        r.add(69, "Tables, keys and <indexes>; 2nd ed.");
        r.add(76, "2009");
        return r;
    }();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find("\n--\n");
    const std::string_view tableText = input.substr(0, split);
    const std::string_view stopText = split == std::string_view::npos ? std::string_view() : input.substr(split + 4);
    auto table = vb::isis::FieldSelectionTable::parse(tableText);
    if (!table) return 0;
    auto indexer = vb::isis::FstIndexer::create(std::move(*table), vb::isis::StopWords::parse(stopText),
                                                vb::isis::displayFormatCompiler());
    if (!indexer) return 0;
    std::size_t keys = 0;
    (void)indexer->index(record, [&keys](std::string_view, const vb::isis::Posting&) {
        ++keys;
        return vb::Status();
    });
    return 0;
}
