/*
 * Turns a design spec's lines into a numbered tree of SpecNodes and then into the rows, cells and
 * paragraphs of the driver's CRtfDoc. AnalyseData runs each stage through runStep, which catches a
 * Raised error, records it and hands it to the error report, so later stages still run on whatever
 * tree exists. treeWalkerBuild recurses over the preprocessed lines, and every level shares
 * m_cursor and m_counters. The repair and the syntax and semantic checks run only when erroneous
 * input is on. The document's paper leaves are applied before treeWalkerRtf creates the members,
 * which it keys by node number in one pass and then fills, re-keying them, in a second.
 */
#include "document/rtf_driver.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "document/design_spec_keys.h"
#include "document/file_io.h"
#include "document/rtf_tables.h"
#include "document/text_helpers.h"
#include "foundation/text_util.h"

namespace vb::document {

namespace {

// An error raised inside a step; runStep catches it, so it never leaves the driver.
struct Raised {
    Error error;
};

// Every caller of raise is reached only from inside a runStep lambda in AnalyseData, so the throw
// ends just the current step.
[[noreturn]] void raise(std::int32_t number, std::string source, std::string description) {
    throw Raised{designError(number, std::move(source), std::move(description))};
}

constexpr std::int32_t base(int n) { return kObjectErrorBase + n; }

const std::string kCrLfText = kCrLf;

// Each counter is incremented before use, so the first doc gets 1, the first row 1001, the first
// cell 2001 and the first paragraph 3001. The entries are read through index(kind), so their order
// follows the SpecNodeKind values.
constexpr std::array<int, 4> kCounterStart = {0, 1000, 2000, 3000};

int index(SpecNodeKind kind) { return static_cast<int>(kind); }

// A row only in a doc, a cell only in a row, a para only in a cell; a doc anywhere.
bool mayStandIn(SpecNodeKind kind, SpecNodeKind context) {
    switch (kind) {
        case SpecNodeKind::Doc: return true;
        case SpecNodeKind::Row: return context == SpecNodeKind::Doc;
        case SpecNodeKind::Cell: return context == SpecNodeKind::Row;
        case SpecNodeKind::Para: return context == SpecNodeKind::Cell;
    }
    // Reached only for a value outside the four enumerators, which then fits nowhere.
    return false;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A value that reads as a number: sign, digits with an optional decimal
// point, optional exponent, surrounded by blanks at most.
bool readsAsNumber(std::string_view s) {
    s = text::trim(s);
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    }
    // At least one mantissa digit is required: "." or "+" alone fails, while "3." and ".5" both
    // pass.
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        while (i < s.size() && isDigit(s[i])) ++i, ++exponentDigits;
        // An exponent marker needs digits after it, so "1e" and "1e+" read as text.
        if (exponentDigits == 0) return false;
    }
    // Anything left over makes the value text, so "12px" or "50%" is not numeric.
    return i == s.size();
}

// A value keeps its text exactly as written: a phone number "0612345678", a
// ZIP code "02139" or a price "3.50" prints as typed. Only the keys whose
// grammar asks for a number read it as one.
CRtfDriver::SpecValue makeValue(std::string raw) {
    CRtfDriver::SpecValue value;
    if (readsAsNumber(raw)) {
        value.numeric = true;
        // strtod gets the trimmed copy, which readsAsNumber has already accepted whole; an
        // exponent too large, such as "1e999", gives an infinite number that wholeNumber later
        // rejects as overflow.
        value.number = std::strtod(std::string(text::trim(raw)).c_str(), nullptr);
    }
    value.text = std::move(raw);
    return value;
}

// A whole number of twips or a page number: rounded, halves to even.
int wholeNumber(const CRtfDriver::SpecValue& value) {
    if (!value.numeric) raise(kErrTypeMismatch, "CRtfDriver.treeWalkerRtf", "Type mismatch");
    // nearbyint uses the current rounding mode, which by default rounds halves to even: 2.5
    // becomes 2 and 3.5 becomes 4.
    const double rounded = std::nearbyint(value.number);
    // The range is checked on the rounded double before the cast: 2147483647.4 passes, while
    // 2147483648 and an infinity raise overflow.
    if (rounded < std::numeric_limits<std::int32_t>::min() || rounded > std::numeric_limits<std::int32_t>::max()) {
        raise(kErrOverflow, "CRtfDriver.treeWalkerRtf", "Overflow");
    }
    return static_cast<int>(rounded);
}

// The source names the collection, as in "CRtfTableCells.Add".
[[noreturn]] void duplicateKey(const char* collection) {
    raise(kErrDuplicateKey, std::string(collection) + ".Add",
          "This key is already associated with an element of this collection");
}

}  // namespace

// The build structs pair each parse node with the document member created for it in pass 1, so
// pass 2 can apply leaves without looking members up by key.
struct CRtfDriver::ParagraphBuild {
    const SpecNode* node;
    CRtfParagraph* paragraph;
};

// The cell pointer is replaced when rekeyCell creates a fresh cell and removes the old one.
struct CRtfDriver::CellBuild {
    const SpecNode* node;
    CRtfTableCell* cell;
    std::vector<ParagraphBuild> paragraphs;
};

struct CRtfDriver::RowBuild {
    const SpecNode* node;
    CRtfTableRow* row;
    std::vector<CellBuild> cells;
};

CRtfDriver::CRtfDriver() = default;

// A null report is swapped for the null report, so report() can always call through m_report.
void CRtfDriver::SetErrorReport(IRtfErrorReport* report) { m_report = report ? report : &m_nullReport; }

Status CRtfDriver::SetStyleSheetFile(const std::filesystem::path& path) {
    // Only the exact same non-empty path string skips the reload, so the same file named another
    // way is loaded again.
    if (!m_doc.StyleSheetFile().empty() && path.string() == m_doc.StyleSheetFile()) return {};
    // The comparison is case-sensitive, so ".RTFSS" is refused.
    if (path.extension() != ".rtfss") {
        return designError(base(2), "CRtfDriver.StyleSheetFile", path.string() + " isn't a valid stylesheet.");
    }
    return m_doc.SetStyleSheetFile(path);
}

Status CRtfDriver::ParseFile(const std::filesystem::path& path) {
    const std::string source = "Error: eWrongPath" + kCrLfText + "CRtfDriver.ParseFile";
    if (path.empty()) return designError(base(3), source, "Path is empty!");
    const auto text = readTextFile(path);
    if (!text) {
        // A file that is there but cannot be read (too large, a read error) says so.
        std::error_code error;
        // The error_code overload does not throw; when the check fails it gives false, and the
        // path is then reported as missing or unreachable.
        const bool aFile = std::filesystem::is_regular_file(path, error);
        return designError(base(3), source, aFile ? text.message() : path.string() + " doesn't exist or is unreacheable");
    }
    ParseFromMemmory(*text);
    return {};
}

void CRtfDriver::ParseFromMemmory(std::string_view text) { AnalyseData(text); }

void CRtfDriver::report(Error error) {
    m_errors.push_back(error);
    // The report's answer replaces the flag, so once it returns false no later error is reported,
    // in this parse or the next ones, until SetNotifyError turns it back on.
    if (m_notifyError) m_notifyError = m_report->Report(m_errors.back());
}

template <class Step>
void CRtfDriver::runStep(Step&& step) {
    // Only Raised is caught; any other exception leaves AnalyseData.
    try {
        step();
    } catch (Raised& raised) {
        report(std::move(raised.error));
    }
}

void CRtfDriver::AnalyseData(std::string_view text) {
    // Errors() lists only the errors of the current parse.
    m_errors.clear();
    std::vector<std::string> lines;
    SpecNode root;

    runStep([&] {
        // The counters are reset for each parse, so node numbers and the default member keys
        // restart at 1, 1001, 2001 and 3001.
        m_counters = kCounterStart;
        m_doc.ClearStructure();
    });
    runStep([&] {
        if (!text::containsIgnoreCase(text, "(doc")) {
            raise(base(2), "CRtfDriver.AnalyseData",
                  "The provided file isn't a correct rtfspec file." + kCrLfText + kCrLfText +
                      foundation::TrimEx(text));
        }
    });
    runStep([&] {
        // "(r" also matches "(row" and "(c" also matches "(cell"; "(doc" contains neither, so a
        // doc alone fails.
        const bool hasBody = text::containsIgnoreCase(text, "(r") || text::containsIgnoreCase(text, "(c");
        if (!text::containsIgnoreCase(text, "(doc") || !hasBody) {
            raise(base(4), "CRtfDriver.AnalyseData",
                  "Missing some requiered elements:" + kCrLfText + "(doc" + kCrLfText + "(row" + kCrLfText + "(cell");
        }
    });
    runStep([&] {
        // lines is assigned before the check, so even when the check raises, the build below still
        // works on these lines.
        lines = PreProcessRawData(text);
        if (lines.empty() || !text::startsWithIgnoreCase(lines.front(), "(doc") ||
            !text::startsWithIgnoreCase(lines.back(), "doc)")) {
            raise(base(5), "CRtfDriver.Analysedata", "(doc must be the first node.");
        }
    });
    if (m_erroneousInput) runStep([&] { repair(lines); });
    runStep([&] {
        m_cursor = 0;
        treeWalkerBuild(root, lines, SpecNodeKind::Doc);
    });
    // With no node under the root, for example when the lines run out or the build raised at once,
    // nothing more is built, and the document stays as ClearStructure left it.
    if (root.children.empty()) return;
    // The node with the lowest number under the root is taken as the doc; any later top-level node
    // is ignored.
    const SpecNode& doc = *root.children.begin()->second;
    if (m_erroneousInput) {
        // Both checks share one step, so the first syntax error also skips the semantic check.
        runStep([&] {
            docWalkerSyntax(doc);
            treeWalkerSemantic(doc, SpecNodeKind::Doc);
        });
    }
    // The paper leaves are in their own step, so a type mismatch in a margin still lets the rows
    // be built.
    runStep([&] { applyDocLeaves(doc); });
    runStep([&] { treeWalkerRtf(doc); });
}

// An empty row ("(r" right before "(r") is dropped; a row left open by a
// cell closer followed by "(r" is closed. Only these short forms.
void CRtfDriver::repair(std::vector<std::string>& lines) const {
    // The loop walks from the end, with i running from size-1 down to 1, so an erase or insert at
    // i-1 or i never shifts a pair still to be visited. With three "(r" lines in a row, two are
    // erased and one remains. Lists of fewer than two lines are left as they are.
    for (std::size_t i = lines.size(); i-- > 1;) {
        const std::string& line = lines[i - 1];
        const std::string& next = lines[i];
        // The lines are compared exactly, so "(row" or a line with blanks is not repaired.
        if (line == "(r" && next == "(r") {
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i - 1));
        } else if (line == "c)" && next == "(r") {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i), "r)");
        }
    }
}

// Each encounter of an opener advances its kind's counter, so an opener that
// ends its level implicitly (a new row inside a row) is counted again by the
// level that takes it, and numbers then skip.
void CRtfDriver::treeWalkerBuild(SpecNode& node, const std::vector<std::string>& lines, SpecNodeKind context) {
    while (m_cursor < lines.size()) {
        const std::string& text = lines[m_cursor];
        SpecLine line = classifySpecLine(text);
        switch (line.type) {
            case SpecLineType::Leaf: {
                // A repeated key in one node raises before the cursor moves, which ends the whole
                // build step with the tree built so far.
                if (node.leaves.contains(line.key)) {
                    raise(kErrDuplicateKey, "CRtfDriver.treeWalkerBuild",
                          "This key is already associated with an element of this collection");
                }
                node.leaves.emplace(std::move(line.key), makeValue(std::move(line.value)));
                ++m_cursor;
                break;
            }
            case SpecLineType::Opener: {
                const int number = ++m_counters[index(line.kind)];
                // The opener is not consumed, so the parent sees it again and counts it again. For
                // "(r", "(r" inside a doc, the first row gets 1001, the inner opener 1002 and
                // returns, and the doc then takes it as 1003.
                if (!mayStandIn(line.kind, context)) return;
                auto& child = node.children[number];
                child = std::make_unique<SpecNode>();
                child->kind = line.kind;
                ++m_cursor;
                treeWalkerBuild(*child, lines, line.kind);
                break;
            }
            case SpecLineType::Closer:
                // A closer of another kind, such as "c)" directly inside a row, raises; a matching
                // closer is consumed and ends this level.
                if (line.kind != context) raise(base(10), "CRtfDriver.treeWalkerBuild", "Wrong node type in " + text);
                ++m_cursor;
                return;
            // When the lines run out, the loop ends and every node still open is kept without an
            // error.
            case SpecLineType::Other:
                raise(base(11),
                      "sLine is neither a recognized node nor a leaf" + kCrLfText + "sLeaf = " + text + kCrLfText +
                          "CRtfDriver.treeWalkerBuild",
                      text + " has a wrong syntax");
        }
    }
}

// ------------------------------------------------------------------ checks

namespace {

// Leaves are visited in key order, and the first unknown key, or the first key belonging to
// another kind, raises.
void checkKeywords(const CRtfDriver::SpecNode& node, SpecNodeKind kind, const char* source) {
    for (const auto& [key, value] : node.leaves) {
        const SpecKeyInfo* info = findSpecKey(key);
        if (!info || info->node != kind) raise(base(6), source, key + " isn't a valid keyword.");
    }
}

}  // namespace

void CRtfDriver::docWalkerSyntax(const SpecNode& doc) const {
    checkKeywords(doc, SpecNodeKind::Doc, "CRtfDriver.docWalkerSyntax");
    if (doc.children.empty()) raise(base(6), "CRtfDriver.docWalkerSyntax", "Must have at least one row.");
    // Every child is checked as a row whatever its kind, and the first failing node ends the
    // check.
    for (const auto& [number, row] : doc.children) rowWalkerSyntax(*row);
}

void CRtfDriver::rowWalkerSyntax(const SpecNode& row) const {
    checkKeywords(row, SpecNodeKind::Row, "CRtfDriver.rowWalkerSyntax");
    if (row.children.empty()) raise(base(6), "CRtfDriver.rowWalkerSyntax", "Must have at least one cell.");
    for (const auto& [number, cell] : row.children) cellWalkerSyntax(*cell);
}

void CRtfDriver::cellWalkerSyntax(const SpecNode& cell) const {
    checkKeywords(cell, SpecNodeKind::Cell, "CRtfDriver.cellWalkerSyntax");
    for (const auto& [number, para] : cell.children) paraWalkerSyntax(*para);
}

void CRtfDriver::paraWalkerSyntax(const SpecNode& para) const {
    // para-text is tested before the keywords, so a paragraph without it reports that even when it
    // also has a wrong key.
    if (!para.leaves.contains(std::string(specKeyName(SpecKey::ParaText)))) {
        raise(base(11), "CRtfDriver.paraWalkerSyntax", "In a para group para-text is mandatory.");
    }
    checkKeywords(para, SpecNodeKind::Para, "CrtfDriver.paraWalkerSyntax");
    if (!para.children.empty()) raise(base(6), "CRtfDriver.paraWalkerSyntax", "A paragraph is a terminal node");
}

// Leaves are checked before children, depth first, and the first bad value or misplaced node ends
// the walk.
void CRtfDriver::treeWalkerSemantic(const SpecNode& node, SpecNodeKind kind) const {
    for (const auto& [key, value] : node.leaves) {
        // A key the table does not know must at least hold a number.
        const SpecKeyInfo* info = findSpecKey(key);
        switch (info ? info->check : SpecValueCheck::Number) {
            case SpecValueCheck::Colour:
                if (!designColourNumber(value.text)) {
                    raise(base(8), "CRtfDriver.treWalkerSemantic", value.text + " isn't a recognized color.");
                }
                break;
            case SpecValueCheck::Border:
                if (!borderWidth(value.text)) {
                    raise(base(8), "CRtfDriver.treWalkerSemantic", value.text + " isn't a recognized border.");
                }
                break;
            case SpecValueCheck::Number:
                if (!value.numeric) {
                    raise(base(8), "CRtfDriver.treeWalkerSemantic", "Value for " + key + " should be numeric.");
                }
                break;
            case SpecValueCheck::Unchecked:
                break;
        }
    }
    for (const auto& [number, child] : node.children) {
        const SpecNodeKind childKind = child->kind;
        if (!mayStandIn(childKind, kind)) {
            raise(base(11), "CRtDriver.treeWalkerSemantic",
                  std::to_string(number) + kCrLfText + "Invalid node declaration in this context");
        }
        treeWalkerSemantic(*child, childKind);
    }
}

// ---------------------------------------------------------------- document

namespace {

// When the input is not checked, a colour, border or alignment that is not recognised becomes 0
// and raises nothing.
int colourOf(const CRtfDriver::SpecValue& value) { return designColourNumber(value.text).value_or(0); }
int borderOf(const CRtfDriver::SpecValue& value) { return borderWidth(value.text).value_or(0); }
int alignmentOf(const CRtfDriver::SpecValue& value) { return alignmentCode(value.text).value_or(0); }

// Re-keying a row or a paragraph renames it in place: the same document as
// adding a copy under the new key right after it and removing the original,
// without moving every later member twice.
void rekeyRow(CRtfDoc& doc, const CRtfTableRow& row, const std::string& key) {
    // A key already in use raises, which ends pass 2: the rows after this one keep their numeric
    // keys and default properties.
    if (!doc.TableRows().Rekey(row, key)) duplicateKey("CRtfTableRows");
}

CRtfTableCell* rekeyCell(CRtfTableRow& row, CRtfTableCell* old, const std::string& key) {
    CRtfTableCells& cells = row.TableCells();
    const int position = cells.IndexOf(*old);
    CRtfTableCell* fresh = cells.Add(key, {}, position);
    // A duplicate key raises before the old cell is touched.
    if (!fresh) duplicateKey("CRtfTableCells");
    fresh->SetBackColor(old->BackColor());
    fresh->SetBottomBorder(old->BottomBorder());
    fresh->SetLeftBorder(old->LeftBorder());
    fresh->SetRightBorder(old->RightBorder());
    fresh->SetTopBorder(old->TopBorder());
    fresh->SetWidth(WidthUnit::Twips, old->Width(WidthUnit::Twips));
    // Only the back colour, borders, twip width and paragraphs move to the fresh cell; because
    // rekeying runs before applyCellLeaves, alignment and style are set on the fresh cell
    // afterwards.
    old->Paragraphs().handOverTo(fresh->Paragraphs());
    cells.Remove(position);
    return fresh;
}

void rekeyParagraph(CRtfTableCell& cell, const CRtfParagraph& paragraph, const std::string& key) {
    if (!cell.Paragraphs().Rekey(paragraph, key)) duplicateKey("CRtfParagraphs");
}

}  // namespace

// Paper and margins come before the structure: every cell takes its share of
// this document's text width, not of the default paper's.
void CRtfDriver::applyDocLeaves(const SpecNode& doc) {
    for (const auto& [key, value] : doc.leaves) {
        const SpecKeyInfo* info = findSpecKey(key);
        if (!info) continue;  // an unknown key, kept when the input is not checked
        switch (info->key) {
            case SpecKey::PaperHeight: m_doc.SetPageHeight(wholeNumber(value)); break;
            case SpecKey::PaperWidth: m_doc.SetPageWidth(wholeNumber(value)); break;
            case SpecKey::PageNumberStart: m_doc.SetPageNumberStart(wholeNumber(value)); break;
            case SpecKey::LeftMargin: m_doc.SetLeftMargin(wholeNumber(value)); break;
            case SpecKey::RightMargin: m_doc.SetRightMargin(wholeNumber(value)); break;
            case SpecKey::TopMargin: m_doc.SetTopMargin(wholeNumber(value)); break;
            case SpecKey::BottomMargin: m_doc.SetBottomMargin(wholeNumber(value)); break;
            default: break;  // another node's key
        }
    }
}

void CRtfDriver::treeWalkerRtf(const SpecNode& doc) {
    // Pass 1: the structure, every member keyed by its node number.
    std::vector<RowBuild> rows;
    for (const auto& [rowNumber, rowNode] : doc.children) {
        // These kind tests skip misplaced nodes that unchecked input may leave in the tree.
        if (rowNode->kind != SpecNodeKind::Row) continue;
        // Each member's key is its node number as text, for example "1001" for the first row.
        RowBuild& row = rows.emplace_back(RowBuild{rowNode.get(), m_doc.TableRows().Add(std::to_string(rowNumber)), {}});
        for (const auto& [cellNumber, cellNode] : rowNode->children) {
            if (cellNode->kind != SpecNodeKind::Cell) continue;
            CellBuild& cell = row.cells.emplace_back(
                CellBuild{cellNode.get(), row.row->TableCells().Add(std::to_string(cellNumber)), {}});
            for (const auto& [paraNumber, paraNode] : cellNode->children) {
                if (paraNode->kind != SpecNodeKind::Para) continue;
                cell.paragraphs.push_back({paraNode.get(), cell.cell->Paragraphs().Add(std::to_string(paraNumber))});
            }
        }
    }

    // Pass 2: the properties, leaves in the order of their keys.
    for (RowBuild& row : rows) applyRowLeaves(row);
}

void CRtfDriver::applyRowLeaves(RowBuild& row) {
    for (const auto& [key, value] : row.node->leaves) {
        const SpecKeyInfo* info = findSpecKey(key);
        if (!info) continue;  // an unknown key, kept when the input is not checked
        switch (info->key) {
            case SpecKey::RowBackColor: row.row->SetBackColor(colourOf(value)); break;
            case SpecKey::RowTopBorder: row.row->SetTopBorder(borderOf(value)); break;
            case SpecKey::RowBottomBorder: row.row->SetBottomBorder(borderOf(value)); break;
            case SpecKey::RowLeftBorder: row.row->SetLeftBorder(borderOf(value)); break;
            case SpecKey::RowRightBorder: row.row->SetRightBorder(borderOf(value)); break;
            // The rename follows the map's key order, so it may run before or after the other row
            // leaves; either way it acts on the same row.
            case SpecKey::RowKey: rekeyRow(m_doc, *row.row, value.text); break;
            default: break;  // another node's key
        }
    }
    // Every cell is re-keyed before any other cell property is applied.
    for (CellBuild& cell : row.cells) {
        const auto key = cell.node->leaves.find(std::string(specKeyName(SpecKey::CellKey)));
        if (key != cell.node->leaves.end()) cell.cell = rekeyCell(*row.row, cell.cell, key->second.text);
    }
    // Cell leaves run only after all re-keying, so every cell.cell already points at the member
    // that stays.
    for (CellBuild& cell : row.cells) applyCellLeaves(cell);
}

void CRtfDriver::applyCellLeaves(CellBuild& cell) {
    CRtfTableCell& target = *cell.cell;
    for (const auto& [key, value] : cell.node->leaves) {
        const SpecKeyInfo* info = findSpecKey(key);
        if (!info) continue;  // an unknown key, kept when the input is not checked
        switch (info->key) {
            case SpecKey::CellAlignment: target.SetAlign(alignmentOf(value)); break;
            case SpecKey::CellBackColor: target.SetBackColor(colourOf(value)); break;
            case SpecKey::CellTopBorder: target.SetTopBorder(borderOf(value)); break;
            case SpecKey::CellBottomBorder: target.SetBottomBorder(borderOf(value)); break;
            case SpecKey::CellLeftBorder: target.SetLeftBorder(borderOf(value)); break;
            case SpecKey::CellRightBorder: target.SetRightBorder(borderOf(value)); break;
            case SpecKey::CellStyle: target.SetStyle(value.text); break;
            case SpecKey::CellWidth:
                // The width is a percentage kept as a double, not rounded; "50%" does not read as
                // a number and raises a type mismatch.
                if (!value.numeric) raise(kErrTypeMismatch, "CRtfDriver.treeWalkerRtf", "Type mismatch");
                target.SetWidth(WidthUnit::Percent, value.number);
                break;
            default: break;  // cell-key (applied before) or another node's key
        }
    }
    // Paragraph leaves are applied last, after every leaf of their cell.
    for (ParagraphBuild& paragraph : cell.paragraphs) applyParagraphLeaves(target, paragraph);
}

void CRtfDriver::applyParagraphLeaves(CRtfTableCell& cell, ParagraphBuild& paragraph) {
    for (const auto& [key, value] : paragraph.node->leaves) {
        const SpecKeyInfo* info = findSpecKey(key);
        if (!info) continue;  // an unknown key, kept when the input is not checked
        switch (info->key) {
            case SpecKey::ParaAlignment: paragraph.paragraph->SetAlign(alignmentOf(value)); break;
            case SpecKey::ParaKey: rekeyParagraph(cell, *paragraph.paragraph, value.text); break;
            case SpecKey::ParaStyle: paragraph.paragraph->SetStyle(value.text); break;
            // The text is stored exactly as written in the spec.
            case SpecKey::ParaText: paragraph.paragraph->SetText(value.text); break;
            default: break;  // another node's key
        }
    }
}

}  // namespace vb::document
