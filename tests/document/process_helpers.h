// Running the programs the document tests check against: our vbdesign tool
// and LibreOffice. Commands run through the shell with arguments quoted.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vb::document::testing_support {

// The folder of the built programs (build/bin).
std::filesystem::path programDir();

// Runs program with arguments, standard output and error to the given files;
// returns the exit status, or -1 when the program could not be run.
int run(const std::filesystem::path& program, const std::vector<std::string>& arguments,
        const std::filesystem::path& out, const std::filesystem::path& err);

// True when a program of that name is on the PATH.
bool onPath(const std::string& program);

}  // namespace vb::document::testing_support
