#include "command.h"

#include "isis/master_file.h"

#include <ostream>

namespace vb::tools::vbisis {

int runCount(CommandContext& context) {
    if (context.args.size() != 1) return fail(context, "usage: vbisis count DB");
    auto file = isis::MasterFile::open(isis::FileSystem::real(), context.args[0], {.readOnly = true});
    if (!file) return fail(context, file.message());
    context.out << (*file)->control().recordCount() << "\n";
    return 0;
}

}  // namespace vb::tools::vbisis
