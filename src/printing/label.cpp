/*
 * Converts a label sheet type to and from a database record, reads it from or appends it to a
 * space, and provides the length text format and the paper defaults. ToRecord writes each member
 * as text under its tag. FromRecord reads the fields back, turning missing or unreadable fields
 * into 0 or the default enum value, so LengthText and ParseLength must stay inverse to each other.
 * CreateFromDb and Persist wrap these conversions with the space's shelf read, put and write
 * calls.
 */
#include "printing/label.h"

#include <charconv>
#include <cmath>

namespace vb::printing {
namespace {

// The tags count up from 10, from kName = 10 to kUnits = 25; reordering this list changes the
// stored tags and breaks existing databases.
enum Tag : isis::Tag {
    kName = 10, kEquivalents, kPrinterType, kRows, kColumns, kSheetTopMargin, kSheetLeftMargin, kSheetRightMargin,
    kHorizontalGap, kVerticalGap, kLabelTopMargin, kLabelLeftMargin, kLabelWidth, kLabelHeight, kPaperType, kUnits
};

// Only the first occurrence is read; a missing field gives an empty string.
std::string field(const isis::Record& record, isis::Tag tag) {
    const std::string* value = record.occurrence(tag, 1);
    return value ? *value : std::string();
}

// Whole numbers are parsed as lengths and then rounded, so "3.6" gives 4 and an empty or
// unreadable field gives 0.
int wholeNumber(const isis::Record& record, isis::Tag tag) { return static_cast<int>(std::lround(ParseLength(field(record, tag)))); }

}  // namespace

std::string LengthText(double value) {
    char buffer[32];
    // to_chars without a format gives the shortest text that reads back as the same double: 0.1875
    // gives "0.1875" and 4.0 gives "4". On an error the text "0" is stored.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

double ParseLength(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    // from_chars rejects leading blanks and a plus sign, so they are stripped first; only spaces
    // are skipped, not tabs.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    // Text after the number is ignored, so "4 in" reads 4. A parse failure, an out-of-range value,
    // infinity or NaN each read as 0.
    return error == std::errc() && std::isfinite(value) ? value : 0.0;
}

PaperType DefaultPaper(bool metricLocale) { return metricLocale ? PaperType::A4 : PaperType::Letter; }
Units UnitsOfPaper(PaperType paper) { return paper == PaperType::A4 ? Units::Millimetres : Units::Inches; }

double CLabel::SheetBottomMargin() const {
    // Example with the first built-in Letter type: 11 − 0.5 − 1 × 10 − 0 × 9 = 0.5. The max(0, …)
    // keeps a sheet with zero rows from counting a negative number of gaps.
    return SheetHeight() - SheetTopMargin - LabelHeight * Rows - VerticalGap * std::max(0, Rows - 1);
}

std::string CLabel::Info(const foundation::TextTable& texts) const {
    const std::string printer = texts.Text(PrinterType == PrinterKind::Inkjet ? kTextInkjet : kTextLaser);
    const std::string paper = texts.Text(Paper == PaperType::A4 ? kTextDinA4 : kTextUsLetter);
    const std::string unit = texts.Text(Unit == Units::Millimetres ? kTextMillimeters : kTextInches);
    // Lines are separated by CR LF, and the size is shown height first, then width, in the sheet's
    // unit.
    return Name + "\r\n ( " + printer + " )  " + paper + "\r\n\r\n" + LengthText(LabelHeight) + " x " +
           LengthText(LabelWidth) + " " + unit + "\r\n\r\n" + Equivalents;
}

isis::Record CLabel::ToRecord() const {
    isis::Record record;
    record.add(kName, Name);
    record.add(kEquivalents, Equivalents);
    record.add(kPrinterType, std::to_string(static_cast<int>(PrinterType)));
    record.add(kRows, std::to_string(Rows));
    record.add(kColumns, std::to_string(Columns));
    // The nine lengths are written in tag order 15 through 23, each through LengthText.
    for (const auto& [tag, value] : {std::pair{kSheetTopMargin, SheetTopMargin}, {kSheetLeftMargin, SheetLeftMargin},
                                     {kSheetRightMargin, SheetRightMargin}, {kHorizontalGap, HorizontalGap},
                                     {kVerticalGap, VerticalGap}, {kLabelTopMargin, LabelTopMargin},
                                     {kLabelLeftMargin, LabelLeftMargin}, {kLabelWidth, LabelWidth},
                                     {kLabelHeight, LabelHeight}}) {
        record.add(tag, LengthText(value));
    }
    record.add(kPaperType, std::to_string(static_cast<int>(Paper)));
    record.add(kUnits, std::to_string(static_cast<int>(Unit)));
    return record;
}

CLabel CLabel::FromRecord(const isis::Record& record) {
    CLabel label;
    label.Name = field(record, kName);
    label.Equivalents = field(record, kEquivalents);
    // Only the value 1 reads as inkjet; any other value, including a missing field, gives laser.
    label.PrinterType = wholeNumber(record, kPrinterType) == 1 ? PrinterKind::Inkjet : PrinterKind::Laser;
    label.Rows = wholeNumber(record, kRows);
    label.Columns = wholeNumber(record, kColumns);
    label.SheetTopMargin = ParseLength(field(record, kSheetTopMargin));
    label.SheetLeftMargin = ParseLength(field(record, kSheetLeftMargin));
    label.SheetRightMargin = ParseLength(field(record, kSheetRightMargin));
    label.HorizontalGap = ParseLength(field(record, kHorizontalGap));
    label.VerticalGap = ParseLength(field(record, kVerticalGap));
    label.LabelTopMargin = ParseLength(field(record, kLabelTopMargin));
    label.LabelLeftMargin = ParseLength(field(record, kLabelLeftMargin));
    label.LabelWidth = ParseLength(field(record, kLabelWidth));
    label.LabelHeight = ParseLength(field(record, kLabelHeight));
    // Only the A4 and millimetre codes are recognised; any other value falls back to Letter and
    // inches.
    label.Paper = wholeNumber(record, kPaperType) == static_cast<int>(PaperType::A4) ? PaperType::A4 : PaperType::Letter;
    label.Unit = wholeNumber(record, kUnits) == static_cast<int>(Units::Millimetres) ? Units::Millimetres : Units::Inches;
    return label;
}

bool CLabel::CreateFromDb(isis::Space& space, int shelf, isis::Mfn mfn) {
    // An out-of-range shelf is rejected before anything is read; a failed read also returns false
    // and leaves *this unchanged.
    if (shelf < 0 || shelf >= space.shelfCount() || !space.read(shelf, mfn)) return false;
    // A record whose status is not Active is refused, and *this is left unchanged.
    if (space.record(shelf).status() != isis::RecordStatus::Active) return false;
    *this = FromRecord(space.record(shelf));
    return true;
}

isis::Mfn CLabel::Persist(isis::Space& space, int shelf) const {
    if (shelf < 0 || shelf >= space.shelfCount()) return 0;
    // The MFN is reserved first so the record can carry it; every failure path returns 0.
    const Result<isis::Mfn> mfn = space.newRecord(shelf);
    if (!mfn) return 0;
    isis::Record record = ToRecord();
    record.setMfn(*mfn);
    // Both put and write must succeed. When either fails, 0 is returned even though newRecord
    // already handed out an MFN.
    if (!space.put(shelf, std::move(record)) || !space.write(shelf)) return 0;
    return *mfn;
}

}  // namespace vb::printing
