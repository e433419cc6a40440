#include "process_helpers.h"

#include <sys/wait.h>

#include <cstdlib>

#include "support/test_support.h"

namespace vb::document::testing_support {

namespace {

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

std::filesystem::path programDir() {
    const std::filesystem::path dir = vb::test::binDir();
    return dir.empty() ? std::filesystem::read_symlink("/proc/self/exe").parent_path() : dir;
}

int run(const std::filesystem::path& program, const std::vector<std::string>& arguments,
        const std::filesystem::path& out, const std::filesystem::path& err) {
    std::string command = quoted(program.string());
    for (const std::string& argument : arguments) command += " " + quoted(argument);
    command += " >" + quoted(out.string()) + " 2>" + quoted(err.string()) + " </dev/null";
    const int status = std::system(command.c_str());
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool onPath(const std::string& program) {
    return std::system(("command -v " + quoted(program) + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace vb::document::testing_support
