// Runs a program (no shell: the arguments go to it as they are) and
// collects what it writes to standard output, for short queries such as
// xdg-mime. A program that does not end within the timeout is killed.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace vb::app {

// The output when the program ran and exited with status 0; nothing otherwise.
std::optional<std::string> RunForOutput(const std::vector<std::string>& argv,
                                        std::chrono::milliseconds timeout = std::chrono::seconds(10));

}  // namespace vb::app
