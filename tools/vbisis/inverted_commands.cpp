// vbisis invert, search and terms: building and querying inverted files.
#include "command.h"

#include <ostream>

#include "foundation/file_read.h"
#include "isis/fst_format.h"
#include "isis/inverted_file.h"
#include "isis/key_folding_file.h"
#include "isis/inverted_listing.h"
#include "isis/inverted_rebuild.h"
#include "isis/master_file.h"
#include "isis/search_engine.h"
#include "isis/store_commit.h"

namespace vb::tools::vbisis {

namespace {

// Field selection tables and stop-word lists are a few kilobytes; the limit
// keeps a wrong file from exhausting memory in the table parser.
constexpr std::size_t kTableFileLimit = std::size_t{1} << 20;

}  // namespace

int runInvert(CommandContext& context) {
    std::vector<std::string> args = context.args;
    isis::InvertedLayout layout = isis::InvertedLayout::Packed;
    if (!args.empty() && args.front() == "--aligned") {
        layout = isis::InvertedLayout::Aligned;
        args.erase(args.begin());
    }
    if (args.size() != 2 && args.size() != 3) return fail(context, "usage: vbisis invert [--aligned] DB FST [STW]");
    auto fstText = foundation::ReadWholeFile(args[1], kTableFileLimit);
    if (!fstText) return fail(context, fstText.message());
    auto stopWordText = args.size() == 3 ? foundation::ReadWholeFile(args[2], kTableFileLimit) : std::string();
    if (!stopWordText) return fail(context, stopWordText.message());
    auto table = isis::FieldSelectionTable::parse(*fstText);
    if (!table) return fail(context, table.message());
    // A database keeps the key folding it was built with.
    auto folding = isis::readKeyFoldingFile(args[0]);
    if (!folding) return fail(context, folding.message());
    auto indexer = isis::FstIndexer::create(std::move(*table), isis::StopWords::parse(*stopWordText),
                                            isis::displayFormatCompiler(), *folding);
    if (!indexer) return fail(context, indexer.message());
    // The index, and the pending marks cleared with it, as one change of the store.
    auto writer = isis::StoreWriteLock::acquire(isis::FileSystem::real(), args[0]);
    if (!writer) return fail(context, writer.message());
    auto master = isis::MasterFile::open(isis::FileSystem::real(), args[0]);
    if (!master) return fail(context, master.message());
    isis::InvertedFileBuilder::Options options;
    options.layout = layout;
    if (Status status = isis::buildInvertedFile(**master, *indexer, args[0], options); !status)
        return fail(context, status.message());
    (*master)->markInverted();
    if (Status status = (*master)->close(); !status) return fail(context, status.message());
    return 0;
}

int runSearch(CommandContext& context) {
    if (context.args.size() != 2) return fail(context, "usage: vbisis search DB 'EXPRESSION'");
    auto file = isis::InvertedFile::open(context.args[0]);
    if (!file) return fail(context, file.message());
    auto result = isis::SearchEngine(*file).run(context.args[1]);
    if (!result) return fail(context, result.message());
    context.out << "hits " << result->mfns.size() << "\nmfns";
    for (isis::Mfn mfn : result->mfns) context.out << ' ' << mfn;
    context.out << "\n";
    return 0;
}

int runTerms(CommandContext& context) {
    if (context.args.empty() || context.args.size() > 2) return fail(context, "usage: vbisis terms DB [FROM]");
    auto file = isis::InvertedFile::open(context.args[0]);
    if (!file) return fail(context, file.message());
    // FROM is typed like a search term and folded as the database folds its keys.
    const std::string from =
        context.args.size() == 2 ? isis::foldKeyText(context.args[1], file->keyFolding()) : std::string();
    if (Status status = isis::writeDictionaryListing(*file, from, context.out); !status)
        return fail(context, status.message());
    return 0;
}

}  // namespace vb::tools::vbisis
