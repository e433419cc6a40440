// The company database's field selection table, and the keys it gives a
// company straight from the company's texts.
//
// The table (written as BASE.fst) indexes the kind and code keys, "SEC=code"
// under 70, and the keywords of the name (10), city and state name (14),
// sector name (70) and profile (130). Other tools and a rebuild of the
// inverted file run it through the display-format language. The builder
// gives the companies — nearly every record — the same keys without running
// a display format per line and company: each line also knows what its
// format prints for a company record, and that text goes through the same
// key extraction. The tests build one database both ways and compare the
// inverted files byte for byte.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/result.h"
#include "isis/fst_indexer.h"
#include "isis/fst_table.h"

namespace vb::company {

// The texts of one company record that its keys come from.
struct CompanyIndexText {
    isis::Mfn mfn = 0;
    std::string_view name, city, profile;
    std::string_view stateName;   // empty without a state
    std::string_view sectorName;  // empty without a sector
    int sectorCode = 0;           // 0 without a sector
};

class CompanyFieldSelection {
public:
    // Lookup records follow the companies: sector code c is record
    // sectorBase + c, state code c record stateBase + c.
    CompanyFieldSelection(isis::Mfn sectorBase, isis::Mfn stateBase);

    // The table as BASE.fst holds it.
    std::string tableText() const;

    // Every key the table makes for a company record, line by line, as the
    // engine's indexer gives them (isis::FstIndexer::index).
    Status indexCompany(const CompanyIndexText& company, const isis::StopWords& stopWords,
                        const isis::FstKeySink& sink) const;

private:
    // What a line's format prints for a company record.
    using CompanyPrint = void (*)(const CompanyIndexText&, std::string& out);
    struct Line {
        int id;
        int technique;
        std::string format;
        CompanyPrint print;
    };
    std::vector<Line> m_lines;
};

}  // namespace vb::company
