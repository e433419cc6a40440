// libFuzzer target: arbitrary bytes as a listing in the dump form (what
// vbisis load reads): records or an error naming the line, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "isis/master_dump.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto records = vb::isis::parseMasterDump(text);
    (void)records;
    return 0;
}
