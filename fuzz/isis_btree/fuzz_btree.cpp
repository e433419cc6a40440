// Inverted files of any bytes: the reader reports damage, never crashes or
// loops. The input holds the six files in the order .cnt .n01 .n02 .l01 .l02
// .ifp, each as a 4-byte little-endian length and its bytes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "isis/inverted_file.h"
#include "isis/search_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto folder = [] {
        const auto path = std::filesystem::temp_directory_path() / "vb_fuzz_isis_btree";
        std::filesystem::create_directories(path);
        return path;
    }();
    std::size_t pos = 0;
    for (const char* extension : {".cnt", ".n01", ".n02", ".l01", ".l02", ".ifp"}) {
        std::uint32_t length = 0;
        if (pos + 4 <= size) {
            length = static_cast<std::uint32_t>(data[pos] | (data[pos + 1] << 8) | (data[pos + 2] << 16) |
                                                (static_cast<std::uint32_t>(data[pos + 3]) << 24));
            pos += 4;
        }
        if (length > size - pos) length = static_cast<std::uint32_t>(size - pos);
        std::ofstream(folder / (std::string("db") + extension), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data + pos), length);
        pos += length;
    }
    auto file = vb::isis::InvertedFile::open(folder / "db");
    if (!file) return 0;
    int terms = 0;
    (void)file->forEachTerm("", [&](const vb::isis::TermEntry& term) {
        (void)file->postingsAt(term.address);
        return ++terms < 2000;
    });
    (void)vb::isis::SearchEngine(*file).run("A$ + ITEM NUMBER 1 * R0001");
    return 0;
}
