// CLabel: one label sheet type — rows and columns of labels, where the
// first label starts, the gaps between labels, one label's size and inner
// margins, the paper, the printer kind and the unit all lengths are in.
//
// Stored as one record of the label database, one occurrence per field,
// numbers as decimal text with a point, written in tag order:
//
//   tag  member            tag  member
//   10   Name              18   HorizontalGap
//   11   Equivalents       19   VerticalGap
//   12   PrinterType       20   LabelTopMargin
//   13   Rows              21   LabelLeftMargin
//   14   Columns           22   LabelWidth
//   15   SheetTopMargin    23   LabelHeight
//   16   SheetLeftMargin   24   PaperType (1 US Letter, 9 A4)
//   17   SheetRightMargin  25   Units (5 inches, 6 millimetres)
//
// A missing or unreadable field reads as empty, i.e. 0.
#pragma once

#include "foundation/text_table.h"
#include "isis/record.h"
#include "isis/space.h"
#include "printing/units.h"

#include <string>

namespace vb::printing {

enum class PrinterKind : int { Laser = 0, Inkjet = 1 };

// Texts of the sheet type's description.
inline constexpr int kTextLaser = 8250, kTextInkjet = 8251, kTextMillimeters = 8252, kTextInches = 8253,
                     kTextUsLetter = 8254, kTextDinA4 = 8255;

struct CLabel {
    std::string Name;
    std::string Equivalents;
    PrinterKind PrinterType = PrinterKind::Laser;
    int Rows = 0;
    int Columns = 0;
    double SheetTopMargin = 0;
    double SheetLeftMargin = 0;
    double SheetRightMargin = 0;
    double HorizontalGap = 0;
    double VerticalGap = 0;
    double LabelTopMargin = 0;
    double LabelLeftMargin = 0;
    double LabelWidth = 0;
    double LabelHeight = 0;
    PaperType Paper = PaperType::Letter;
    Units Unit = Units::Inches;

    // The paper's size in the sheet type's unit: 210 x 297 for A4, else 8.5 x 11.
    double SheetWidth() const { return Paper == PaperType::A4 ? 210.0 : 8.5; }
    double SheetHeight() const { return Paper == PaperType::A4 ? 297.0 : 11.0; }
    // What is left below the last row (the sheet types store only the top margin).
    double SheetBottomMargin() const;
    // A length of this sheet type in twips.
    double Twips(double length) const { return GUnits::ToTwips(length, Unit); }

    // The chooser's description: name, printer and paper, the label's size, the equivalents.
    std::string Info(const foundation::TextTable& texts) const;

    // The record's fields (without an MFN) and back.
    isis::Record ToRecord() const;
    static CLabel FromRecord(const isis::Record& record);

    // Reads record mfn onto the shelf; false when it cannot be read.
    bool CreateFromDb(isis::Space& space, int shelf, isis::Mfn mfn);
    // Appends this type as a new record; its MFN, or 0 when it cannot be written.
    isis::Mfn Persist(isis::Space& space, int shelf) const;

    friend bool operator==(const CLabel&, const CLabel&) = default;
};

// The paper a new sheet type starts with: A4 in millimetres in a metric
// locale, US Letter in inches otherwise.
PaperType DefaultPaper(bool metricLocale);
Units UnitsOfPaper(PaperType paper);

// A length as stored and shown: the shortest decimal text with a point
// that reads back as the same number ("63.5", "0.1875", "4").
std::string LengthText(double value);
// The number a stored text holds; 0 when it holds none.
double ParseLength(std::string_view text);

}  // namespace vb::printing
