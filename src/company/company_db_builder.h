// Builds a complete company database from a company CSV (company_csv.h):
//
//   MFN 1..N       the companies, in file order (kind key TXT in 998)
//   N+1..          sector records (sorted by name), then state records, then
//                  contact-title records; each has its name in 10, its kind
//                  key (SEC, STA, TIT) in 998 and its code — its position
//                  among its kind — in 1; states have their address form in 20
//   last           the top record (TOP in 999): first and last company of
//                  each order in ^t and ^b of 711, 714, 715, 717 and 719
//
// Companies link to their neighbours in each order through ^n and ^p of the
// same tags, as the search "mfn=M" (key MFN=M under 998, one per company).
// Orders: 711 name; 714 state, then name; 715 sales, highest first; 717
// employees, highest first; 719 sector, then name.
//
// The field selection table (written as BASE.fst with the stop words as
// BASE.stw; company_field_selection.h) indexes the kind and code keys,
// "SEC=code" under 70, and the keywords of the name (10), city and state name
// (14), sector name (70) and profile (130) with the Unicode key folding the
// search uses. BASE.kfo records that folding (key_folding_file.h), so that
// any tool opening the database folds its terms the same way; other CDS/ISIS
// tools ignore the file.
//
// The file is read twice: first checked whole, with the names and order keys
// collected, before anything is written; then written record by record, so
// that memory holds the orders but never the rows (a file changed in between
// fails the build). The files are made under a temporary name and renamed
// into place, and the result is checked against the conditions the program
// relies on.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>

#include "foundation/result.h"

namespace vb::company {

struct CompanyBuildReport {
    std::size_t companies = 0, sectors = 0, states = 0, titles = 0;
};

struct CompanyBuildOptions {
    std::size_t memoryBudget = std::size_t{32} << 20;  // inverted-file builder
    std::function<void(std::string_view step)> progress;  // may be empty
};

Result<CompanyBuildReport> BuildCompanyDatabase(const std::filesystem::path& csv, const std::filesystem::path& base,
                                                const CompanyBuildOptions& options = {});

// Checks an existing company database: companies at 1..N where N is what
// "txt/(998)" finds, every sector and state record carrying its kind key
// once, codes that are positions, a top record.
Status CheckCompanyDatabase(const std::filesystem::path& base);

// US state names and their postal abbreviations (the address form); other
// names are printed as they are.
std::string StateAddressForm(const std::string& stateName);

}  // namespace vb::company
