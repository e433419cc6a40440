#include "command.h"

#include "isis/database_rewrite.h"
#include "isis/iso2709.h"
#include "isis/master_dump.h"
#include "isis/master_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace vb::tools::vbisis {

namespace {

constexpr const char* kUsage = "usage: vbisis load [--aligned] [--iso FILE] DB < LISTING";

// std::cin takes a failed read (standard input is a folder, an I/O error)
// for the end of the input; the C stream behind it knows better.
bool readFailed(const CommandContext& context) {
    return context.in.bad() || (&context.in == &std::cin && std::ferror(stdin));
}

// Records are read and written one at a time, so memory stays bounded by the
// reader's buffer whatever the size of the input. A read error found at the
// end abandons the load before it replaces anything.
isis::RecordSource listingSource(isis::MasterDumpReader& reader, const CommandContext& context) {
    return [&reader, &context]() -> Result<std::optional<isis::Record>> {
        auto record = reader.next();
        // A read error also shows as a listing that stops early: name the cause.
        if ((!record || !*record) && readFailed(context)) return Error{"cannot read the listing from standard input"};
        return record;
    };
}

}  // namespace

// The input replaces the database in one step (database_rewrite.h): a
// refused record, a read error, a full disk or a kill keeps the old one.
int runLoad(CommandContext& context) {
    isis::MasterOptions options;
    std::string base, isoPath;
    for (std::size_t i = 0; i < context.args.size(); ++i) {
        const std::string& arg = context.args[i];
        if (arg == "--aligned") options.layout = isis::MasterLayout::Aligned;
        else if (arg == "--iso" && i + 1 < context.args.size() && isoPath.empty()) isoPath = context.args[++i];
        else if (base.empty() && !arg.starts_with("--")) base = arg;
        else return fail(context, kUsage);
    }
    if (base.empty()) return fail(context, kUsage);
    Status stored;
    if (!isoPath.empty()) {
        std::error_code error;
        std::ifstream in(isoPath, std::ios::binary);
        if (!std::filesystem::is_regular_file(isoPath, error) || !in)
            return fail(context, "cannot read the ISO-2709 file \"" + isoPath + "\"");
        isis::IsoReader reader(in);
        stored = isis::rewriteDatabase(isis::FileSystem::real(), base, [&reader] { return reader.next(); }, options);
    } else {
        isis::MasterDumpReader reader(context.in);
        stored = isis::rewriteDatabase(isis::FileSystem::real(), base, listingSource(reader, context), options);
    }
    if (!stored) return fail(context, stored.message());
    return 0;
}

}  // namespace vb::tools::vbisis
