// CRtfDriver: turns a design spec into a CRtfDoc and its RTF.
//
// A parse runs eight steps; an error stops the step it occurs in (a tree walk
// keeps what it built), is recorded in Errors() and handed to the error
// report while NotifyError is on, and the parse goes on with the next step,
// so a faulty spec still yields a document of whatever could be built:
//   1 empty the document (the style sheet stays)   5 repair (ErroneousInput)
//   2 the text must hold "(doc"                      6 build the parse tree
//   3 ... and at least one row or cell               7 syntax and semantic checks
//   4 the lines must open with "(doc", end "doc)"     (ErroneousInput)
//                                                    8 paper and margins, then
//                                                      the rows, cells, paragraphs
//
// Parse tree: one map per node; leaves key -> value, child nodes by number.
// Numbers come from one counter per kind for the whole parse: docs 1.., rows
// 1001.., cells 2001.., paragraphs 3001..; a kind may have any number of
// nodes (its numbers then run on past the next kind's start, which is why
// every node records its kind: a long report is never cut). A node's
// number is its key in the document until a row-key, cell-key or para-key
// leaf renames it, so callers find for example the cell "name" of the row
// "name" after a parse.
//
// The driver owns its document and reuses it for every parse; the error
// report is the caller's and must outlive the driver's use of it.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/design_spec_lines.h"
#include "document/rtf_doc.h"
#include "document/rtf_error.h"

namespace vb::document {

class CRtfDriver {
public:
    CRtfDriver();

    // Where design errors are reported while NotifyError is on; nullptr
    // reports nowhere.
    void SetErrorReport(IRtfErrorReport* report);

    // Parses a design spec held in a string. Errors never reach the caller:
    // they are reported and listed in Errors().
    void ParseFromMemmory(std::string_view text);
    // Reads the file and parses it. A path that is empty or names no
    // readable file is returned as an error (base + 3) and nothing is parsed.
    Status ParseFile(const std::filesystem::path& path);

    CRtfDoc& RtfObject() { return m_doc; }
    const std::string& Contents() { return m_doc.Contents(); }
    Status Commit(const std::filesystem::path& path) { return m_doc.Commit(path); }

    const std::string& StyleSheetFile() const { return m_doc.StyleSheetFile(); }
    // Loads a style sheet file (extension exactly "rtfss"); the current file
    // again does nothing; another extension is an error (base + 2).
    Status SetStyleSheetFile(const std::filesystem::path& path);
    Status LoadStyleSheetFromMemmory(std::string_view text) { return m_doc.LoadStyleSheetFromMemmory(text); }

    // When true the builder repairs and checks its input.
    bool ErroneousInput() const { return m_erroneousInput; }
    void SetErroneousInput(bool on) { m_erroneousInput = on; }
    // When true design errors go to the error report; the report turns it
    // off when the user asks not to be notified again.
    bool NotifyError() const { return m_notifyError; }
    void SetNotifyError(bool on) { m_notifyError = on; }

    // Every error of the last parse, in the order raised.
    const std::vector<Error>& Errors() const { return m_errors; }

    struct SpecValue {
        std::string text;  // as written, also when it reads as a number ("007" stays "007")
        bool numeric = false;
        double number = 0;
    };
    struct SpecNode {
        SpecNodeKind kind = SpecNodeKind::Doc;
        std::map<std::string, SpecValue> leaves;
        std::map<int, std::unique_ptr<SpecNode>> children;
    };

private:
    struct ParagraphBuild;
    struct CellBuild;
    struct RowBuild;

    void AnalyseData(std::string_view text);
    template <class Step>
    void runStep(Step&& step);
    void report(Error error);

    void repair(std::vector<std::string>& lines) const;
    void treeWalkerBuild(SpecNode& node, const std::vector<std::string>& lines, SpecNodeKind context);
    void docWalkerSyntax(const SpecNode& doc) const;
    void rowWalkerSyntax(const SpecNode& row) const;
    void cellWalkerSyntax(const SpecNode& cell) const;
    void paraWalkerSyntax(const SpecNode& para) const;
    void treeWalkerSemantic(const SpecNode& node, SpecNodeKind kind) const;
    void applyDocLeaves(const SpecNode& doc);
    void treeWalkerRtf(const SpecNode& doc);
    void applyRowLeaves(RowBuild& row);
    void applyCellLeaves(CellBuild& cell);
    void applyParagraphLeaves(CRtfTableCell& cell, ParagraphBuild& paragraph);

    CRtfDoc m_doc;
    CRtfErrorReportNull m_nullReport;
    IRtfErrorReport* m_report = &m_nullReport;
    bool m_erroneousInput = false;
    bool m_notifyError = true;
    std::array<int, 4> m_counters{};
    std::size_t m_cursor = 0;
    std::vector<Error> m_errors;
};

}  // namespace vb::document
