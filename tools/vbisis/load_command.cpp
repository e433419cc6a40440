#include "command.h"

#include "isis/database_rewrite.h"
#include "isis/master_dump.h"
#include "isis/master_file.h"

#include <cstdio>
#include <iostream>
#include <iterator>

namespace vb::tools::vbisis {

namespace {

// std::cin takes a failed read (standard input is a folder, an I/O error)
// for the end of the input; the C stream behind it knows better.
bool readFailed(const CommandContext& context) {
    return context.in.bad() || (&context.in == &std::cin && std::ferror(stdin));
}

}  // namespace

// The listing replaces the database in one step (database_rewrite.h): a
// refused listing, a read error, a full disk or a kill keeps the old one.
int runLoad(CommandContext& context) {
    isis::MasterOptions options;
    std::string base;
    for (const std::string& arg : context.args) {
        if (arg == "--aligned") options.layout = isis::MasterLayout::Aligned;
        else if (base.empty() && !arg.starts_with("--")) base = arg;
        else return fail(context, "usage: vbisis load [--aligned] DB < LISTING");
    }
    if (base.empty()) return fail(context, "usage: vbisis load [--aligned] DB < LISTING");
    std::string text{std::istreambuf_iterator<char>(context.in), std::istreambuf_iterator<char>()};
    if (readFailed(context)) return fail(context, "cannot read the listing from standard input");
    auto records = isis::parseMasterDump(text);
    if (!records) return fail(context, records.message());
    if (Status stored = isis::rewriteDatabase(isis::FileSystem::real(), base, *records, options); !stored)
        return fail(context, stored.message());
    return 0;
}

}  // namespace vb::tools::vbisis
