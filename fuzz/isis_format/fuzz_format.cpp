// libFuzzer target: compiles arbitrary bytes as a display format and, when
// that succeeds, evaluates it against a record with repeated fields and
// sub-fields, a small database for ref() and an inverted file for l().
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "isis/format_compiler.h"
#include "isis/format_evaluator.h"

namespace {

using namespace vb::isis;

class SmallDatabase : public format::FormatDatabase {
public:
    SmallDatabase() {
        for (Mfn mfn = 1; mfn <= 3; ++mfn) {
            Record record(mfn);
            record.add(20, "record " + std::to_string(mfn));
            record.add(30, "^aone^btwo");
            m_records.emplace(mfn, record);
        }
    }
    vb::Result<std::optional<Record>> readRecord(Mfn mfn) override {
        auto found = m_records.find(mfn);
        if (found == m_records.end()) return std::optional<Record>();
        return std::optional<Record>(found->second);
    }
    Mfn nextMfn() override { return 4; }
    bool hasInvertedFile() const override { return true; }
    vb::Result<Mfn> firstPosting(std::string_view key) override { return key.empty() ? 0 : static_cast<Mfn>(key.size() % 4); }
    vb::Result<int> postingCount(std::string_view key) override { return static_cast<int>(key.size()); }

private:
    std::map<Mfn, Record> m_records;
};

Record sampleRecord() {
    Record record(1);
    record.add(10, "^aSmith^bJohn^cDr.");
    record.add(20, "Introduction <to=for> Databases");
    for (const char* value : {"one", "two", "three", "", "12,5;-3.5e2"}) record.add(30, value);
    record.add(40, "\x80\xa5 caf\x82");
    record.add(50, "^");
    record.add(60, "2023");
    return record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static SmallDatabase database;
    static const Record record = sampleRecord();
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto compiled = format::compileFormat(text);
    if (!compiled.ok()) return 0;
    format::FormatEvaluator evaluator(&database);
    (void)evaluator.evaluate(**compiled, record);
    return 0;
}
