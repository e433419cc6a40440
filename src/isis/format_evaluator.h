// Runs a compiled display format against one record and returns the whole
// formatted text (callers cut it to their buffer sizes). Evaluation is
// bounded: groups run at most once per occurrence (plus one), ref() nests
// only as deep as the format text does, the output is capped, and so is the
// work (a step budget); beyond either the evaluation fails saying which.
//
// The evaluator keeps no state between evaluations except a counter of how
// many it has done (FormatRecordPieces' memo is checked through it). It uses
// the database it is given (may be null) for ref(), maxmfn, l() and npost();
// the caller owns the database.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/result.h"
#include "isis/format_ast.h"
#include "isis/format_database.h"
#include "isis/record.h"

namespace vb::isis::format {

class FormatEvaluator {
public:
    explicit FormatEvaluator(FormatDatabase* database = nullptr) : m_database(database) {}

    // The formatted text, or an error when the format needs something that is
    // not there (no inverted file for l(), output beyond the cap).
    Result<std::string> evaluate(const CompiledFormat& format, const Record& record);

    // How many times evaluate() ran.
    std::uint64_t evaluationCount() const { return m_evaluations; }

private:
    FormatDatabase* m_database;
    std::uint64_t m_evaluations = 0;
};

// Largest output one evaluation may produce (a guard against formats such as
// x999999 in a group over thousands of occurrences).
inline constexpr std::size_t kMaxFormatOutput = 64 * 1024 * 1024;

// Most work one evaluation may do: items run, expressions evaluated and
// bytes written, each one step (a second or so of work at most).
inline constexpr std::size_t kMaxFormatSteps = 256 * 1024 * 1024;

}  // namespace vb::isis::format
