// vbisis — inspects and builds record-store databases from the command line.
#include "foundation/tool_entry.h"
#include "command.h"

#include <cstring>
#include <iostream>

namespace vb::tools::vbisis {

namespace {

const Command kCommands[] = {
    {"dump", "DB", "list the control record and every record of DB", runDump},
    {"load", "[--aligned] DB < LISTING", "create DB from a listing in the dump form", runLoad},
    {"load", "[--aligned] --iso FILE DB", "create DB from the records of an ISO-2709 file", runLoad},
    {"count", "DB", "print the number of records of DB (next MFN - 1)", runCount},
    {"invert", "[--aligned] DB FST [STW]", "build the inverted file of DB with a field selection table", runInvert},
    {"search", "DB EXPRESSION", "print the number of records found and their MFNs", runSearch},
    {"terms", "DB [FROM]", "list the dictionary with its postings, from FROM on", runTerms},
    {"format", "DB MFN FORMAT|@FILE", "print record MFN of DB formatted by a display format", runFormat},
    {"format", "--all DB FORMAT|@FILE", "print every active record of DB formatted, in MFN order", runFormat},
    {"export", "--iso DB > FILE", "write the active records of DB in ISO-2709", runExport},
};

void printUsage(std::ostream& out) {
    out << "usage: vbisis COMMAND ARGUMENTS\n";
    for (const Command& command : kCommands)
        out << "  vbisis " << command.name << " " << command.usage << "\n      " << command.summary << "\n";
    out << "DB is the database path without extension (DB.mst, DB.xrf).\n";
}

}  // namespace

int fail(CommandContext& context, const std::string& message) {
    context.err << "vbisis: " << message << "\n";
    return 1;
}

}  // namespace vb::tools::vbisis

static int runMain(int argc, char** argv) {
    using namespace vb::tools::vbisis;
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
        printUsage(argc < 2 ? std::cerr : std::cout);
        return argc < 2 ? 2 : 0;
    }
    for (const Command& command : kCommands) {
        if (std::strcmp(argv[1], command.name) != 0) continue;
        CommandContext context{{argv + 2, argv + argc}, std::cin, std::cout, std::cerr};
        return command.run(context);
    }
    std::cerr << "vbisis: unknown command \"" << argv[1] << "\"\n";
    printUsage(std::cerr);
    return 2;
}

int main(int argc, char** argv) {
    return vb::foundation::RunTool("vbisis", [&] { return runMain(argc, argv); });
}
