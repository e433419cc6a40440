// Helpers every test folder shares: a fresh temporary folder per test and
// the paths of the shared reference data and of the built programs.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vb::test {

// A new empty folder, removed with everything in it when the object dies.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// The shared reference data folder (…/shared); the test fails when it is missing.
std::filesystem::path sharedDir();

// shared/isis-vectors.
std::filesystem::path vectorsDir();

// build/bin, where the program and the command-line tools are built.
std::filesystem::path binDir();

// The whole content of a file, as bytes.
std::string readFile(const std::filesystem::path& path);

// Writes bytes as the whole content of a file (parent folders created).
void writeFile(const std::filesystem::path& path, const std::string& bytes);

// The reference vector files: undoes their escapes (\\ \n \r \t \xHH) ...
std::string unescapeVector(const std::string& text);
// ... and gives a file's lines without the "#" comment lines.
std::vector<std::string> vectorLines(const std::filesystem::path& path);

}  // namespace vb::test
