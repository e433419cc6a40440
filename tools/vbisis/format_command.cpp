#include "command.h"

#include <charconv>
#include <optional>
#include <ostream>

#include "foundation/file_read.h"

#include "isis/format_cache.h"
#include "isis/format_evaluator.h"
#include "isis/format_master_database.h"
#include "isis/inverted_file.h"
#include "isis/master_file.h"

namespace vb::tools::vbisis {
namespace {

// A display format is a few kilobytes; a megabyte is already far beyond any
// written by hand and still compiles in a moment.
constexpr std::size_t kFormatFileLimit = std::size_t{1} << 20;

// FORMAT as given, or the content of FILE for "@FILE".
vb::Result<std::string> formatText(const std::string& argument) {
    if (argument.empty() || argument.front() != '@') return argument;
    return foundation::ReadWholeFile(argument.substr(1), kFormatFileLimit);
}

std::optional<isis::Mfn> parseMfn(const std::string& text) {
    isis::Mfn mfn = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), mfn);
    if (error != std::errc() || end != text.data() + text.size() || mfn < 1) return std::nullopt;
    return mfn;
}

}  // namespace

// Writes exactly the formatted bytes: no newline is added and no line is
// wrapped unless the format asks for it with lw(). With --all every active
// record is formatted in MFN order, each output written as it is made.
int runFormat(CommandContext& context) {
    const bool all = !context.args.empty() && context.args[0] == "--all";
    if (context.args.size() != 3)
        return fail(context, "usage: vbisis format DB MFN FORMAT|@FILE, or vbisis format --all DB FORMAT|@FILE");
    const std::string& base = context.args[all ? 1 : 0];
    const std::optional<isis::Mfn> mfn = all ? std::optional<isis::Mfn>(0) : parseMfn(context.args[1]);
    if (!mfn) return fail(context, "\"" + context.args[1] + "\" is not a record number (1 or more)");
    const auto text = formatText(context.args[2]);
    if (!text) return fail(context, "cannot read the format file: " + text.message());

    auto compiled = isis::format::sharedFormatCache().compile(*text);
    if (!compiled) return fail(context, compiled.message());
    auto file = isis::MasterFile::open(isis::FileSystem::real(), base, {.readOnly = true});
    if (!file) return fail(context, file.message());

    // l() and npost() use the inverted file when the database has one.
    std::optional<isis::InvertedFile> inverted;
    if (isis::FileSystem::real().exists(base + ".cnt")) {
        auto opened = isis::InvertedFile::open(base);
        if (!opened) return fail(context, opened.message());
        inverted.emplace(std::move(*opened));
    }
    isis::format::MasterFormatDatabase database(**file, inverted ? &*inverted : nullptr);
    isis::format::FormatEvaluator evaluator(&database);
    const isis::Mfn first = all ? 1 : *mfn;
    const isis::Mfn last = all ? (*file)->nextMfn() - 1 : *mfn;
    for (isis::Mfn current = first; current <= last && context.out; ++current) {
        auto record = (*file)->read(current);
        if (!record) return fail(context, record.message());
        if (all && record->status() != isis::RecordStatus::Active) continue;
        auto output = evaluator.evaluate(**compiled, *record);
        if (!output) return fail(context, all ? "record " + std::to_string(current) + ": " + output.message()
                                              : output.message());
        context.out.write(output->data(), static_cast<std::streamsize>(output->size()));
    }
    context.out.flush();
    return context.out.good() ? 0 : fail(context, "cannot write the formatted text");
}

}  // namespace vb::tools::vbisis
