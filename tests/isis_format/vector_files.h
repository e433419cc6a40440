// Readers for the reference vector files of the display-format tests: the
// escaped "KEY VALUE" line form, master-file dumps (NAME.expected.txt) and
// the format case lists (cases.txt, errors.txt). Test data only.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "isis/record.h"

namespace vb::test {

// Undoes the vectors' escapes (\\ \n \r \t \xHH).
std::string unescapeVector(const std::string& text);

// A master file as its dump lists it: every record by MFN, and the next MFN.
struct DumpedMasterFile {
    std::map<isis::Mfn, isis::Record> records;  // active and logically deleted ones
    isis::Mfn nextMfn = 1;
};
DumpedMasterFile readMasterDump(const std::filesystem::path& path);

// One "case ... end" block: its keys and unescaped values.
struct VectorCase {
    std::map<std::string, std::string> values;
    const std::string& operator[](const std::string& key) const { return values.at(key); }
};
std::vector<VectorCase> readVectorCases(const std::filesystem::path& path);

}  // namespace vb::test
