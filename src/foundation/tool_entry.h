// The entry point every command-line tool runs its body through: anything
// that escapes it (a filesystem call that throws, a failed allocation) ends
// the tool with "NAME: MESSAGE" on standard error and exit status 1, never
// with an abort.
#pragma once

#include <functional>
#include <string>

namespace vb::foundation {

int RunTool(const std::string& name, const std::function<int()>& body);

}  // namespace vb::foundation
