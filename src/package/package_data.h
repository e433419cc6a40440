// What a presentation package holds, as plain values: the data a package
// database and its two documents store. CDispatch (dispatch.h) owns one of
// these for the open package; the store (package_store.h) reads and writes
// it. Texts are the program's UTF-8 as the user typed them; the store
// strips the engine's reserved characters and applies the stored-text
// escapes on the way to disk and undoes them on the way back.
#pragma once

#include "isis/record.h"

#include <string>
#include <vector>

namespace vb::package {

// The package kinds (DispatchType). The numbers are stored in field 998.
enum DispatchType : int {
    kDatabaseCompanies = 0,   // companies of the company database, by MFN
    kWantAd = 1,              // answers a want ad
    kDirectSolicitation = 2,  // one company the user typed
    kNoPackage = 3,
    kCompanionSolicitation = 4,
    kCompanionWantAd = 5,
};

inline bool IsWantAdKind(int kind) { return kind == kWantAd || kind == kCompanionWantAd; }
inline bool IsSingleCompanyKind(int kind) { return kind != kDatabaseCompanies && kind != kNoPackage; }

// The most companies one package addresses.
inline constexpr std::size_t kMaxTargetCompanies = 2000;

// A target company. For a package of database companies the name is the
// one the company database gave when the company was added: it is kept
// beside the MFN so that a replaced company database cannot quietly turn a
// target into another company (see CDispatch::NameMismatches).
struct Target {
    isis::Mfn mfn = 0;
    std::string name;
    friend bool operator==(const Target&, const Target&) = default;
};

// The facts of the one company a package of kinds 1, 2, 4 and 5 addresses
// (kinds 2 and 4 keep the company fields only). Address lines are
// separated by "\n".
struct CompanyFacts {
    std::string jobTitle, refCode, postedIn, companyName, contactName, contactPosition, address;
    friend bool operator==(const CompanyFacts&, const CompanyFacts&) = default;
};

struct PackageData {
    std::string name;
    int kind = kNoPackage;
    std::string createDate;  // "yyyymmdd"
    std::string printDate;   // "yyyymmdd"; empty when never printed
    int labelId = 1;         // 1-based position of the label type
    std::string labelName;   // the label type's name, to find it again when types were added or removed
    std::string resume;      // RTF
    std::string cover;       // RTF; a letter for database companies carries the four placeholders
    std::vector<Target> targets;
    CompanyFacts facts;
    friend bool operator==(const PackageData&, const PackageData&) = default;
};

}  // namespace vb::package
