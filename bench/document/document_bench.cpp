// How fast design specs become RTF.
//
//   build/bin/document_bench
//
// A design spec may hold at most 999 nodes of each kind, so a spec of 999
// rows x 3 cells x 2 paragraphs stops at its 1000th cell ("Too many cell
// nodes.", 333 rows built); the full 999 x 3 x 2 document is measured through
// the model. Every spec is parsed with the built-in style sheet and checked
// (ErroneousInput), as composition does.
#include <benchmark/benchmark.h>

#include <string>

#include "document/builtin_designs.h"
#include "document/rtf_driver.h"

namespace {

using namespace vb::document;

std::string rowSpec(int row, int cells, int paragraphs) {
    std::string spec = "(r\n(row-key=row" + std::to_string(row) + ")\n(rbb=hair)\n";
    for (int c = 0; c < cells; ++c) {
        spec += "(c\n";
        if (c == 0) spec += "(cw=22)\n(cs=light)\n";
        for (int p = 0; p < paragraphs; ++p) {
            spec += p == 0 ? "(p\n(ps=job_title)\n(pt=<em=Sales Manager> at <place=Acme Corp> <icon=> 2004)\np)\n"
                           : "(p\n(ps=smallBullet)\n(pt=Raised sales by 40% in two years)\np)\n";
        }
        spec += "c)\n";
    }
    return spec + "r)\n";
}

std::string designSpec(int rows, int cells, int paragraphs) {
    std::string spec = "(doc\n(top-margin=1000)\n";
    for (int r = 0; r < rows; ++r) spec += rowSpec(r, cells, paragraphs);
    return spec + "doc)\n";
}

void parseAndWrite(benchmark::State& state, const std::string& spec) {
    CRtfDriver driver;
    driver.SetErroneousInput(true);
    if (!driver.LoadStyleSheetFromMemmory(dispatchInfoStyleSheet())) state.SkipWithError("style sheet");
    std::size_t bytes = 0;
    for (auto _ : state) {
        driver.ParseFromMemmory(spec);
        bytes = driver.Contents().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["rows"] = driver.RtfObject().TableRows().Count();
    state.counters["errors"] = static_cast<double>(driver.Errors().size());
    state.counters["rtf_bytes"] = static_cast<double>(bytes);
}

void BM_Parse999Rows3Cells2Paragraphs(benchmark::State& state) { parseAndWrite(state, designSpec(999, 3, 2)); }
BENCHMARK(BM_Parse999Rows3Cells2Paragraphs)->Unit(benchmark::kMillisecond);

// The largest spec of three cells a row the node limits allow: 999 cells, 999 paragraphs.
void BM_Parse333Rows3Cells1Paragraph(benchmark::State& state) { parseAndWrite(state, designSpec(333, 3, 1)); }
BENCHMARK(BM_Parse333Rows3Cells1Paragraph)->Unit(benchmark::kMillisecond);

void BM_Parse999Rows1Cell1Paragraph(benchmark::State& state) { parseAndWrite(state, designSpec(999, 1, 1)); }
BENCHMARK(BM_Parse999Rows1Cell1Paragraph)->Unit(benchmark::kMillisecond);

// The full 999 x 3 x 2 document built through the model, then written.
void BM_Model999Rows3Cells2ParagraphsToRtf(benchmark::State& state) {
    CRtfDoc doc;
    if (!doc.LoadStyleSheetFromMemmory(dispatchInfoStyleSheet())) state.SkipWithError("style sheet");
    std::size_t bytes = 0;
    for (auto _ : state) {
        doc.ClearStructure();
        for (int r = 0; r < 999; ++r) {
            CRtfTableRow& row = *doc.TableRows().Add("row" + std::to_string(r));
            row.SetBottomBorder(5);
            for (int c = 0; c < 3; ++c) {
                CRtfTableCell& cell = *row.TableCells().Add();
                if (c == 0) cell.SetStyle("light");
                CRtfParagraph& first = *cell.Paragraphs().Add();
                first.SetStyle("job_title");
                first.SetText("<em=Sales Manager> at <place=Acme Corp> <icon=> 2004");
                CRtfParagraph& second = *cell.Paragraphs().Add();
                second.SetStyle("smallBullet");
                second.SetText("Raised sales by 40% in two years");
            }
            row.TableCells().Item(1)->SetWidth(WidthUnit::Percent, 22);
        }
        bytes = doc.Contents().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["rtf_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Model999Rows3Cells2ParagraphsToRtf)->Unit(benchmark::kMillisecond);

// Contents of an unchanged document reuses the RTF it built.
void BM_ContentsUnchanged(benchmark::State& state) {
    CRtfDriver driver;
    if (!driver.LoadStyleSheetFromMemmory(dispatchInfoStyleSheet())) state.SkipWithError("style sheet");
    driver.ParseFromMemmory(designSpec(333, 3, 1));
    driver.Contents();
    for (auto _ : state) benchmark::DoNotOptimize(driver.Contents().size());
    state.counters["rebuilds"] = static_cast<double>(driver.RtfObject().RefreshCount());
}
BENCHMARK(BM_ContentsUnchanged);

}  // namespace

BENCHMARK_MAIN();
