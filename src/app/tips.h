// The tips of the tip dialog. They live in an ISIS database (the location
// TipsDatabase), one record per tip: field 10 holds the tip text in
// sub-field c and an optional attribution in sub-field a. The database is
// made at the first start from the built-in list "tips/tips.txt"; a
// database that already exists is left alone, so tips the user added stay.
//
// TipBook numbers tips by record number. Asking for a number outside
// 1..Count gives tip 1; a record that cannot be read passes the turn to the
// following ones, each record tried at most once (wrapping after the last).
#pragma once

#include "foundation/result.h"
#include "isis/isis_application.h"
#include "isis/space.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vb::app {

// Renders a tip: a blank line, the text, two blank lines and, when there
// is an attribution, "-- " followed by it.
inline constexpr std::string_view kTipFormat = "#,/*mdl*/,v10^c,##,if p(v10^a) then mpl,'-- 'v10^a fi";

struct TipText {
    std::string text;
    std::string attribution;  // empty: none
};

// The tips of a list in the built-in format: paragraphs separated by blank
// lines, an attribution on a line starting with "-- ", "#" lines ignored.
std::vector<TipText> ParseTipList(std::string_view list);

// Creates the tips database at base (path without extension) from the
// built-in list when it has no master file yet. Fails when it cannot be written.
Status EnsureTipsDatabase(isis::IsisApplication& engine, const std::filesystem::path& base);

class TipBook {
public:
    // Opens the database; a book that cannot be opened holds no tips.
    TipBook(isis::IsisApplication& engine, const std::filesystem::path& base);

    bool IsOpen() const { return m_space.has_value(); }
    // Number of tips (the next MFN less one).
    int Count() const { return m_count; }

    struct Shown {
        int number;        // the record shown
        std::string text;  // rendered with kTipFormat
    };
    // The tip with that number, by the rules above; nothing when no record
    // can be read at all.
    std::optional<Shown> Show(int number);

private:
    std::optional<isis::Space> m_space;
    int m_count = 0;
};

}  // namespace vb::app
