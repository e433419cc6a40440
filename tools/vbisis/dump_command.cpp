#include "command.h"

#include "isis/master_dump.h"
#include "isis/master_file.h"

#include <ostream>

namespace vb::tools::vbisis {

int runDump(CommandContext& context) {
    if (context.args.size() != 1) return fail(context, "usage: vbisis dump DB");
    auto file = isis::MasterFile::open(isis::FileSystem::real(), context.args[0], {.readOnly = true});
    if (!file) return fail(context, file.message());
    auto dump = isis::dumpMasterFile(**file);
    if (!dump) return fail(context, dump.message());
    context.out << *dump;
    return context.out.good() ? 0 : fail(context, "cannot write the listing");
}

}  // namespace vb::tools::vbisis
