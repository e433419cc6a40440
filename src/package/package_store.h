// The stored presentation packages: one folder of the packages folder per
// package, named after it, holding
//   NAME.mst NAME.xrf                      the package database
//   NAME.cnt .n01 .n02 .l01 .l02 .ifp      its inverted file ("dispatch.fst")
//   NAME_cv.rtf NAME_cover.rtf             the résumé and the cover letter
//   NAME~lock, NAME~new…, NAME~commit-package   store bookkeeping (store_commit.h)
// A folder counts as a package only when it holds NAME.mst, NAME.xrf,
// NAME.ifp, NAME_cover.rtf and NAME_cv.rtf.
//
// Package database records (texts stripped of "^" and "§" and escaped with
// EscapeIsisChars when written, unescaped when read):
//   MFN 1  header   999 "h"; 910 "^g"created"^e"printed; 920 label position;
//                   921 label name; 998 kind
//   MFN 2  kind 0   999 "lnk"; 711 one MFN per target, in package order
//   MFN 3… kind 0   999 "nam"; 712 the targets' names, same order, continued
//                   from record to record (each record stays below 30,000 bytes)
//          others   999 "txt"; 20 reference code, 22 job title, 10 company,
//                   11 address (lines joined by "\par "), 16 contact name,
//                   17 contact position, 23 advertised in (each only when set)
// Readers that know only the original layout find what they expect: 921
// and the "nam" records are additions.
//
// Save replaces the whole package in one commit: every file is written
// under its staged name, then all are renamed into place together, so a
// crash leaves the old package or the new one, never a mix; Load finishes or
// discards an interrupted save first. Every entry point checks the name
// (package_name.h) and finds an existing folder whatever its letter case.
#pragma once

#include "foundation/result.h"
#include "isis/file_system.h"
#include "isis/store_commit.h"
#include "package/package_data.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vb::package {

// All files of a package, committed together.
const isis::FileSet& packageFileSet();

// Error codes callers act on.
enum PackageStoreError : int {
    kPackageMissing = 10,     // no such package
    kPackageExists = 11,      // another spelling of the name is stored already
    kNotAPackage = 12,        // the folder lacks a package's files
};

class PackageStore {
public:
    explicit PackageStore(std::filesystem::path packagesFolder, isis::FileSystem& fs = isis::FileSystem::real());

    const std::filesystem::path& Folder() const { return m_folder; }
    // folder/NAME/NAME
    std::filesystem::path BasePath(std::string_view name) const;

    // The folder name under which a name is stored (letter case ignored),
    // whether or not the folder is a complete package.
    std::optional<std::string> FindFolder(std::string_view name) const;
    // The stored spelling of a complete package.
    std::optional<std::string> FindPackage(std::string_view name) const;
    bool IsStoredPackage(std::string_view folderName) const;
    // The complete packages, sorted by name ignoring case.
    std::vector<std::string> ListPackages() const;

    // Writes the package under data.name (creating its folder). Fails,
    // changing nothing, when the name is unusable or a folder of another
    // spelling exists.
    Status Save(const PackageData& data);
    // Reads a package; the name may differ in letter case from the stored
    // one (the result carries the stored spelling). Missing documents read
    // as empty.
    Result<PackageData> Load(std::string_view name) const;
    // Removes the package's own files and then its folder when nothing else
    // is left in it; refuses a folder that is not a complete package.
    Status Delete(std::string_view name);

private:
    isis::FileSystem& m_fs;
    std::filesystem::path m_folder;
};

}  // namespace vb::package
