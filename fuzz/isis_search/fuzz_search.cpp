// Search expressions of any bytes: parsing gives a tree or a positioned
// error, never a crash; parsed expressions also run against a small index.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "isis/inverted_builder.h"
#include "isis/inverted_file.h"
#include "isis/search_engine.h"

namespace {

const vb::isis::InvertedFile* smallIndex() {
    static const auto file = [] {
        const auto folder = std::filesystem::temp_directory_path() / "vb_fuzz_isis_search";
        std::filesystem::create_directories(folder);
        vb::isis::InvertedFileBuilder builder(folder / "db");
        const char* keys[] = {"A", "AB", "ABC", "SMITH, JOHN", "INFORMATION RETRIEVAL", "B", "LOC=LIB"};
        int mfn = 1;
        for (const char* key : keys)
            for (int i = 0; i < 5; ++i) (void)builder.add(key, {mfn++ % 7 + 1, i % 3 + 1, i % 2 + 1, i + 1});
        (void)builder.finish();
        return vb::isis::InvertedFile::open(folder / "db");
    }();
    return file ? &file.value() : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view expression(reinterpret_cast<const char*>(data), size);
    auto tree = vb::isis::parseSearchExpression(expression);
    if (!tree) {
        if (tree.error().column < 1 || static_cast<std::size_t>(tree.error().column) > size + 1) __builtin_trap();
        return 0;
    }
    if (const auto* file = smallIndex()) (void)vb::isis::SearchEngine(*file).run(**tree);
    return 0;
}
