// libFuzzer target: arbitrary bytes as the company CSV the database builder
// reads: every row is read and checked until the end or the first error.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "company/company_csv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The reader takes a file; one per fuzzing process.
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("vb_fuzz_company_" + std::to_string(::getpid()) + ".csv");
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    auto reader = vb::company::CompanyCsvReader::open(file);
    if (!reader) return 0;
    for (;;) {
        auto row = reader->next();
        if (!row || !*row) break;
        (void)vb::company::ValidateCompanyRow(**row);
    }
    return 0;
}
