// Editing commands and export on a 20-page résumé (styles, fonts, colours,
// shaded two-column tables, bulleted lines, a placeholder field): case
// change and font-size steps over the whole text (each one undo step, undone
// after every run), the document written in each export format, and the
// largest table the insert-table dialog allows.
// Run: build/bin/editing_commands_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <QTextDocument>

#include "editing/ui/document_export.h"
#include "editing/ui/editing_commands.h"
#include "editing/ui/rich_text_editor.h"

namespace {

using namespace vb::editing;

QByteArray twentyPages() {
    QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}{\\f2\\fcharset2 Symbol;}}"
        "{\\colortbl;\\red0\\green0\\blue0;\\red31\\green73\\blue125;\\red220\\green230\\blue241;\\red242\\green242\\blue242;}"
        "\\paperw12242\\paperh15842\\margl1701\\margr1701\\margt1418\\margb1418\n"
        "\\pard\\qc{\\f1\\fs40\\b\\cf2 Jane Q. Applicant}\\par\\pard Dear {\\field{\\*\\fldinst VBFIELD 1}{\\fldrslt [@greeting]}},\\par\n";
    for (int section = 0; section < 32; ++section) {
        rtf += "\\pard\\sb240\\sa120\\f1\\fs28\\b\\cf2 Section " + QByteArray::number(section + 1) + " \\endash  Experience\\par\n";
        for (int job = 0; job < 3; ++job) {
            rtf += "\\trowd\\trgaph108\\trleft-108\\clcbpat3\\clbrdrb\\brdrs\\brdrw10\\cellx2500\\clcbpat4\\cellx8840\n"
                   "\\pard\\intbl\\f1\\fs22\\b 2015\\endash 2019\\cell"
                   "\\pard\\intbl\\f0\\fs22{\\b Senior Engineer}, Example Corporation\\par"
                   "{\\i Led a team of eight} building the order system; cut delivery time by 30%.\\cell\\row\n";
            for (int bullet = 0; bullet < 3; ++bullet) {
                rtf += "\\pard\\li500\\fi-300\\f0\\fs22{\\f2\\'b7}\\tab Designed, built and shipped a feature used by "
                       "thousands of customers every day, with measurable results.\\par\n";
            }
        }
    }
    return rtf + "}";
}

RichTextEditor& loadedEditor() {
    static RichTextEditor* editor = [] {
        auto* e = new RichTextEditor;
        e->load(twentyPages(), TextFormat::Rtf);
        return e;
    }();
    return *editor;
}

void BM_UppercaseWholeDocument(benchmark::State& state) {
    RichTextEditor& editor = loadedEditor();
    for (auto _ : state) {
        editor.setSelection(0, -1);
        GTxText::ChangeCase(editor, true);
        state.PauseTiming();
        editor.undo();
        state.ResumeTiming();
    }
    state.counters["pages"] = editor.pageCount();
}
BENCHMARK(BM_UppercaseWholeDocument)->Unit(benchmark::kMillisecond);

void BM_BiggerWholeDocument(benchmark::State& state) {
    RichTextEditor& editor = loadedEditor();
    for (auto _ : state) {
        editor.setSelection(0, 0);
        GTxText::StepFontSize(editor, true);
        state.PauseTiming();
        editor.undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BiggerWholeDocument)->Unit(benchmark::kMillisecond);

// The largest table the dialog allows, built once at the caret.
void BM_InsertLargestTable(benchmark::State& state) {
    for (auto _ : state) {
        RichTextEditor editor;
        editor.insertTable(1000, 40);
        benchmark::DoNotOptimize(editor.document()->characterCount());
    }
}
BENCHMARK(BM_InsertLargestTable)->Unit(benchmark::kMillisecond);

void BM_Export(benchmark::State& state) {
    RichTextEditor& editor = loadedEditor();
    const auto format = static_cast<ExportFormat>(state.range(0));
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray out = exportBytes(*editor.document(), format);
        bytes = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.SetLabel(exportExtension(format).toStdString());
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Export)
    ->Arg(static_cast<int>(ExportFormat::Rtf))
    ->Arg(static_cast<int>(ExportFormat::Html))
    ->Arg(static_cast<int>(ExportFormat::Text))
    ->Arg(static_cast<int>(ExportFormat::Pdf))
    ->Arg(static_cast<int>(ExportFormat::Odt))
    ->Arg(static_cast<int>(ExportFormat::Docx))
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
