#include "command.h"

#include "isis/master_dump.h"
#include "isis/master_file.h"

#include <istream>
#include <iterator>

namespace vb::tools::vbisis {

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
    auto records = isis::parseMasterDump(text);
    if (!records) return fail(context, records.message());
    auto file = isis::MasterFile::create(isis::FileSystem::real(), base, options);
    if (!file) return fail(context, file.message());
    if (auto written = isis::writeRecords(**file, *records); !written) return fail(context, written.message());
    if (auto synced = (*file)->sync(); !synced) return fail(context, synced.message());
    return 0;
}

}  // namespace vb::tools::vbisis
