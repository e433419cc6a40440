// The subcommands of vbisis. Each lives in its own file (NAME_command.cpp)
// and is listed once in the table of main.cpp; a command gets the arguments
// after its name and returns the process exit status.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace vb::tools::vbisis {

struct CommandContext {
    std::vector<std::string> args;  // after the subcommand name
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

using CommandFunction = int (*)(CommandContext&);

struct Command {
    const char* name;
    const char* usage;  // arguments, e.g. "DB"
    const char* summary;
    CommandFunction run;
};

int runDump(CommandContext& context);
int runExport(CommandContext& context);  // dump_command.cpp
int runLoad(CommandContext& context);
int runCount(CommandContext& context);
int runInvert(CommandContext& context);  // inverted_commands.cpp
int runSearch(CommandContext& context);
int runTerms(CommandContext& context);
int runFormat(CommandContext& context);  // format_command.cpp

// Prints "vbisis: message" and returns the failure status.
int fail(CommandContext& context, const std::string& message);

}  // namespace vb::tools::vbisis
