// libFuzzer target: arbitrary bytes as a JSON Resume document imported into
// a career record holding flags; a refusal is fine, a crash or an escaped
// exception is not. An import that succeeds is exported and read again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "career/json_resume.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const vb::isis::Record current = [] {
        vb::isis::Record record(1);
        record.add(101, "t");
        record.add(9000, "0123456789abcdef0123456789abcdef");
        return record;
    }();
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    auto imported = vb::career::ImportJsonResume(json, current);
    if (!imported) return 0;
    auto again = vb::career::ImportJsonResume(vb::career::ExportJsonResume(*imported), current);
    if (!again) __builtin_trap();  // what the program exports it must read back
    return 0;
}
