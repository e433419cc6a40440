/*
 * Holds the label sheet types that ship with the program and the start-up step that writes them
 * into the label database. The local builders letter and a4 fill a CLabel with the laser printer
 * kind, equal left and right sheet margins, and the paper and unit of that sheet. BuiltinLabels
 * builds the list once and hands out a reference to it. EnsureLabelsDatabase keeps a database
 * whose master file exists and that opens with at least one record. Otherwise it creates the
 * database and writes every built-in type as a record, numbered from 1 in list order.
 */
#include "printing/builtin_labels.h"

#include <system_error>

namespace vb::printing {
namespace {

// Every built-in sheet type is stored with the laser printer kind.
constexpr auto kLaser = PrinterKind::Laser;

// Name, equivalents, printer, rows, columns, sheet top/left/right margins,
// horizontal and vertical gap, label top/left margins, label width, height.
CLabel letter(std::string name, std::string kind, int rows, int columns, double top, double side, double hgap,
              double vgap, double labelTop, double labelLeft, double width, double height) {
    // The side margin is passed twice, as left and right sheet margin, so built-in Letter sheets
    // have equal side margins; lengths are in inches.
    return {std::move(name), std::move(kind), kLaser, rows, columns, top, side, side, hgap, vgap, labelTop,
            labelLeft, width, height, PaperType::Letter, Units::Inches};
}

// Same argument order as letter, with lengths in millimetres on A4 paper.
CLabel a4(std::string name, std::string kind, int rows, int columns, double top, double side, double hgap,
          double vgap, double labelTop, double labelLeft, double width, double height) {
    return {std::move(name), std::move(kind), kLaser, rows, columns, top, side, side, hgap, vgap, labelTop,
            labelLeft, width, height, PaperType::A4, Units::Millimetres};
}

}  // namespace

const std::vector<CLabel>& BuiltinLabels() {
    // A function-local static is built on the first call and lives for the whole program, so the
    // returned reference stays valid. The order matters: EnsureLabelsDatabase numbers records by
    // position. For the first entry, 3 × 2.625 + 2 × 0.125 + 2 × 0.1875 = 8.5 in fills the Letter
    // width, and 2 × 0.5 + 10 × 1 = 11 in fills its height.
    static const std::vector<CLabel> types = {
        letter("30 a sheet 1 × 2⅝ in", "Address labels, 3 columns of 10", 10, 3, 0.5, 0.1875, 0.125, 0, 0.1, 0.16,
               2.625, 1),
        letter("20 a sheet 1 × 4 in", "Address labels, 2 columns of 10", 10, 2, 0.5, 0.15625, 0.1875, 0, 0.1, 0.16, 4,
               1),
        letter("14 a sheet 1⅓ × 4 in", "Address labels, 2 columns of 7", 7, 2, 0.83333, 0.15625, 0.1875, 0, 0.16,
               0.16, 4, 1.33333),
        letter("14 a sheet 1½ × 4 in", "Address labels, 2 columns of 7", 7, 2, 0.25, 0.15625, 0.1875, 0, 0.16, 0.16,
               4, 1.5),
        letter("10 a sheet 2 × 4 in", "Shipping labels, 2 columns of 5", 5, 2, 0.5, 0.15625, 0.1875, 0, 0.2, 0.2, 4,
               2),
        letter("6 a sheet 3⅓ × 4 in", "Shipping labels, 2 columns of 3", 3, 2, 0.5, 0.15625, 0.1875, 0, 0.25, 0.25, 4,
               3.33333),
        letter("4 a sheet 3½ × 5 in", "Postcards and large labels, 2 columns of 2", 2, 2, 0.5, 0.5, 0.5, 0, 0.25, 0.25,
               3.5, 5),
        letter("80 a sheet ½ × 1¾ in", "Return-address labels, 4 columns of 20", 20, 4, 0.5, 0.28125, 0.3125, 0, 0.04,
               0.08, 1.75, 0.5),
        letter("2 a sheet 5½ × 8½ in", "Half-sheet shipping labels", 2, 1, 0, 0, 0, 0, 0.5, 0.5, 8.5, 5.5),
        letter("1 a sheet 8½ × 11 in", "Full-sheet label", 1, 1, 0, 0, 0, 0, 0.5, 0.5, 8.5, 11),
        a4("21 a sheet 63.5 × 38.1 mm", "Address labels, 3 columns of 7", 7, 3, 15.1, 7.2, 2.5, 0, 3, 4, 63.5, 38.1),
        a4("14 a sheet 99.1 × 38.1 mm", "Address labels, 2 columns of 7", 7, 2, 15.1, 4.6, 2.6, 0, 3, 4, 99.1, 38.1),
        a4("24 a sheet 70 × 37 mm", "Address labels, 3 columns of 8, no margins", 8, 3, 0.5, 0, 0, 0, 4, 4, 70, 37),
        a4("24 a sheet 63.5 × 33.9 mm", "Address labels, 3 columns of 8", 8, 3, 12.9, 7.2, 2.5, 0, 3, 4, 63.5, 33.9),
        a4("16 a sheet 99.1 × 33.9 mm", "Address labels, 2 columns of 8", 8, 2, 12.9, 4.6, 2.6, 0, 3, 4, 99.1, 33.9),
        a4("8 a sheet 99.1 × 67.7 mm", "Shipping labels, 2 columns of 4", 4, 2, 13.1, 4.6, 2.6, 0, 5, 5, 99.1, 67.7),
        a4("4 a sheet 99.1 × 139 mm", "Shipping labels, 2 columns of 2", 2, 2, 9.5, 4.6, 2.6, 0, 8, 8, 99.1, 139),
        a4("40 a sheet 45.7 × 25.4 mm", "Small address labels, 4 columns of 10", 10, 4, 21.5, 9.7, 2.5, 0, 1.5, 2.5,
           45.7, 25.4),
        a4("65 a sheet 38.1 × 21.2 mm", "Return-address labels, 5 columns of 13", 13, 5, 10.7, 4.7, 2.5, 0, 1.2, 2,
           38.1, 21.2),
        a4("2 a sheet 210 × 148.5 mm", "Half-sheet shipping labels", 2, 1, 0, 0, 0, 0, 12, 12, 210, 148.5),
        a4("1 a sheet 199.6 × 289.1 mm", "Full-sheet label with a border", 1, 1, 4, 5.2, 0, 0, 10, 10, 199.6, 289.1),
    };
    return types;
}

Status EnsureLabelsDatabase(isis::IsisApplication& app, const std::filesystem::path& path) {
    std::filesystem::path master = app.resolve(path);
    // += appends to the file name instead of replacing an extension, so a path such as "labels.v2"
    // keeps ".v2" and gets ".mst" after it.
    master += ".mst";
    if (app.fileSystem().exists(master)) {
        Result<isis::Space> existing = app.openSpace(path);
        // A database that opens and holds records is left alone; one that fails to open or is
        // empty falls through and is created again.
        if (existing && existing->recordCount() > 0) return {};
    }
    std::error_code ignored;
    // A folder that cannot be made is not reported here; only the status of createSpace decides
    // whether the step fails.
    std::filesystem::create_directories(master.parent_path(), ignored);
    Result<isis::Space> space = app.createSpace(path);
    if (!space) return app.logged(space.status());
    std::vector<isis::Record> records;
    // MFNs run 1, 2, 3… in list order; the pre-increment keeps 0 unused.
    isis::Mfn mfn = 0;
    for (const CLabel& label : BuiltinLabels()) {
        records.push_back(label.ToRecord());
        records.back().setMfn(++mfn);
    }
    // All built-in records go to the space in one rewrite call, and its status is passed through
    // app.logged like the creation status.
    return app.logged(space->rewrite(records));
}

}  // namespace vb::printing
