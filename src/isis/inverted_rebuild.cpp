#include "isis/inverted_rebuild.h"

#include "foundation/file_read.h"
#include "isis/fst_format.h"
#include "isis/master_file.h"
#include "isis/store_commit.h"

namespace vb::isis {

Status buildInvertedFile(MasterFile& master, FstIndexer& indexer, const std::filesystem::path& base,
                         InvertedFileBuilder::Options options) {
    // The index must describe the records read here: no writer may change them meanwhile.
    auto writer = StoreWriteLock::acquire(options.fileSystem ? *options.fileSystem : FileSystem::real(), base);
    if (!writer) return writer.status();
    InvertedFileBuilder builder(base, std::move(options));
    const FstKeySink sink = [&](std::string_view key, const Posting& posting) { return builder.add(key, posting); };
    const Mfn last = master.nextMfn() - 1;
    for (Mfn mfn = 1; mfn <= last; ++mfn) {
        auto record = master.read(mfn);
        if (!record) return record.status();
        if (Status status = indexer.index(*record, sink); !status) return status;
    }
    return builder.finish();
}

Status rebuildInvertedFile(Space& space, const std::filesystem::path& fstPath,
                           const std::filesystem::path& stopWordPath, InvertedLayout layout) {
    auto fstText = foundation::ReadWholeFile(fstPath);
    if (!fstText) return fstText.status();
    auto table = FieldSelectionTable::parse(*fstText);
    if (!table) return table.status();
    StopWords stopWords;
    if (!stopWordPath.empty()) {
        auto words = foundation::ReadWholeFile(stopWordPath);
        if (!words) return words.status();
        stopWords = StopWords::parse(*words);
    }
    auto indexer = FstIndexer::create(std::move(*table), std::move(stopWords), displayFormatCompiler());
    if (!indexer) return indexer.status();
    // One change: the index and the cleared pending marks it goes with.
    auto writer = StoreWriteLock::acquire(space.fileSystem(), space.base());
    if (!writer) return writer.status();
    if (Status status = space.masterFile().flush(); !status) return status;
    InvertedFileBuilder::Options options;
    options.layout = layout;
    options.fileSystem = &space.fileSystem();
    if (Status status = buildInvertedFile(space.masterFile(), *indexer, space.base(), options); !status)
        return status;
    // Every current copy is now indexed.
    space.masterFile().markInverted();
    return space.masterFile().flush();
}

}  // namespace vb::isis
