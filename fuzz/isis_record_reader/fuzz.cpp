// libFuzzer target for the master-file reader (and one write on top).
// Input: 2 bytes little-endian n, then n bytes of .xrf, then the .mst.
// Every input must give records or a clean error — no crash, no hang, no
// out-of-range read (AddressSanitizer watches).
#include "isis/master_dump.h"
#include "isis/master_file.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vb::isis;
    if (size < 2) return 0;
    const std::size_t xrfSize = std::min<std::size_t>(size - 2, data[0] | (data[1] << 8));
    const char* bytes = reinterpret_cast<const char*>(data) + 2;
    MemoryFileSystem fs;
    fs.contents("db.xrf").assign(bytes, xrfSize);
    fs.contents("db.mst").assign(bytes + xrfSize, size - 2 - xrfSize);

    auto file = MasterFile::open(fs, "db");
    if (!file) return 0;
    (void)dumpMasterFile(**file);
    Record record(1);
    record.add(1, "fuzz");
    if ((*file)->write(record)) (void)(*file)->read(1);
    return 0;
}
