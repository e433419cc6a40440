#include "foundation/file_read.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace vb::foundation {
namespace {

namespace fs = std::filesystem;

TEST(ReadWholeFile, EveryFailureIsAnErrorThatSaysWhat) {
    test::TempDir dir;
    fs::create_directory(dir / "folder");
    test::writeFile(dir / "ten.txt", "0123456789");
    test::writeFile(dir / "empty.txt", "");
    const struct {
        fs::path path;
        std::size_t limit;
        std::string message;  // empty: the read succeeds
    } cases[] = {
        {dir / "ten.txt", 10, ""},
        {dir / "empty.txt", 10, ""},
        {dir / "folder", 10, (dir / "folder").string() + " is a folder, not a file"},
        {dir / "missing.txt", 10, (dir / "missing.txt").string() + " does not exist"},
        {dir / "ten.txt", 9, (dir / "ten.txt").string() + " is larger than 1 MB, the most this reads"},
        {"/proc/self/mem", 10, "/proc/self/mem cannot be read: Input/output error"},
        // A device without a size is read only up to the limit.
        {"/dev/zero", 3 << 20, "/dev/zero is larger than 3 MB, the most this reads"},
    };
    for (const auto& c : cases) {
        const auto content = ReadWholeFile(c.path, c.limit);
        if (c.message.empty()) {
            ASSERT_TRUE(content.ok()) << c.path << ": " << content.message();
            EXPECT_EQ(*content, test::readFile(c.path));
        } else {
            ASSERT_FALSE(content.ok()) << c.path;
            EXPECT_EQ(content.message(), c.message);
        }
    }
}

TEST(ReadWholeStream, AFolderOnStandardInputIsAnError) {
    test::TempDir dir;
    fs::create_directory(dir / "folder");
    std::FILE* folder = std::fopen((dir / "folder").string().c_str(), "rb");
    ASSERT_NE(folder, nullptr);
    const auto content = ReadWholeStream(folder, "standard input");
    std::fclose(folder);
    ASSERT_FALSE(content.ok());
    EXPECT_EQ(content.message(), "standard input is a folder, not a file");
}

}  // namespace
}  // namespace vb::foundation
