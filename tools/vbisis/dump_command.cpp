#include "command.h"

#include "isis/iso2709.h"
#include "isis/master_dump.h"
#include "isis/master_file.h"

#include <ostream>

namespace vb::tools::vbisis {

// Both listings are written record by record as they are read.
int runDump(CommandContext& context) {
    if (context.args.size() != 1) return fail(context, "usage: vbisis dump DB");
    auto file = isis::MasterFile::open(isis::FileSystem::real(), context.args[0], {.readOnly = true});
    if (!file) return fail(context, file.message());
    if (Status written = isis::writeMasterDump(**file, context.out); !written) return fail(context, written.message());
    context.out.flush();
    return context.out.good() ? 0 : fail(context, "cannot write the listing");
}

// The active records in ISO-2709, in MFN order; deleted and absent ones are
// left out, as the reference tools do.
int runExport(CommandContext& context) {
    if (context.args.size() != 2 || context.args[0] != "--iso") return fail(context, "usage: vbisis export --iso DB");
    auto file = isis::MasterFile::open(isis::FileSystem::real(), context.args[1], {.readOnly = true});
    if (!file) return fail(context, file.message());
    for (isis::Mfn mfn = 1; mfn < (*file)->nextMfn(); ++mfn) {
        auto record = (*file)->read(mfn);
        if (!record) return fail(context, record.message());
        if (record->status() != isis::RecordStatus::Active) continue;
        auto encoded = isis::encodeIsoRecord(*record);
        if (!encoded) return fail(context, encoded.message());
        if (!context.out.write(encoded->data(), static_cast<std::streamsize>(encoded->size()))) break;
    }
    context.out.flush();
    return context.out.good() ? 0 : fail(context, "cannot write the ISO-2709 file");
}

}  // namespace vb::tools::vbisis
