// Editor component speed on a 10-page résumé RTF (styles, fonts, colours, a
// shaded two-column table per section): load + layout, save as RTF, and the
// Qt-free parse alone. Run: build/bin/editing_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <QTextDocument>

#include "editing/ui/rich_text_editor.h"
#include "editing/rtf/rtf_parser.h"

namespace {

using namespace vb::editing;

QByteArray resumeRtf() {
    QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}{\\f2\\fcharset2 Symbol;}}"
        "{\\colortbl;\\red0\\green0\\blue0;\\red31\\green73\\blue125;\\red220\\green230\\blue241;\\red242\\green242\\blue242;}"
        "{\\stylesheet{\\s0\\f0\\fs22 Normal;}{\\s1\\sb240\\sa120\\f1\\fs28\\b\\cf2 Heading 1;}{\\s2\\sa60\\f1\\fs22\\b Heading 2;}"
        "{\\*\\cs10\\i Emphasis;}}\\paperw12242\\paperh15842\\margl1701\\margr1701\\margt1418\\margb1418\n"
        "\\pard\\s0\\qc{\\f1\\fs40\\b\\cf2 Jane Q. Applicant}\\par\\pard\\qc 12 Main Street, Springfield \\bullet  (555) 123-4567\\par\n";
    for (int section = 0; section < 16; ++section) {
        rtf += "\\pard\\s1\\sb240\\sa120\\f1\\fs28\\b\\cf2 Section " + QByteArray::number(section + 1) + " \\endash  Experience\\par\n";
        for (int job = 0; job < 3; ++job) {
            rtf += "\\trowd\\trgaph108\\trleft-108\\clcbpat3\\clbrdrb\\brdrs\\brdrw10\\cellx2500\\clcbpat4\\clbrdrb\\brdrs\\brdrw10\\cellx8840\n"
                   "\\pard\\intbl\\s2\\f1\\fs22\\b 2015\\endash 2019\\cell"
                   "\\pard\\intbl\\s0\\f0\\fs22{\\b Senior Engineer}, Example Corporation, Springfield\\par"
                   "{\\cs10\\i Led a team of eight} building the company\\rquote s order system; cut delivery time by 30%.\\cell\\row\n";
            for (int bullet = 0; bullet < 3; ++bullet) {
                rtf += "\\pard\\s0\\li500\\fi-300\\f0\\fs22{\\f2\\'b7}\\tab Designed, built and shipped a feature used by "
                       "thousands of customers every day, with measurable results for the business.\\par\n";
            }
        }
    }
    rtf += "}";
    return rtf;
}

const QByteArray& sample() {
    static const QByteArray rtf = resumeRtf();
    return rtf;
}

void BM_LoadAndLayout(benchmark::State& state) {
    RichTextEditor editor;
    int pages = 0;
    for (auto _ : state) {
        editor.load(sample(), TextFormat::Rtf);
        pages = editor.pageCount();  // forces the complete layout
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
    state.counters["bytes"] = static_cast<double>(sample().size());
}
BENCHMARK(BM_LoadAndLayout)->Unit(benchmark::kMillisecond);

// The same document on A4 paper: the page set-up differs from the editor's.
void BM_LoadAndLayoutA4(benchmark::State& state) {
    RichTextEditor editor;
    QByteArray a4 = sample();
    a4.replace("\\paperw12242\\paperh15842", "\\paperw11906\\paperh16838");
    for (auto _ : state) {
        editor.load(a4, TextFormat::Rtf);
        benchmark::DoNotOptimize(editor.pageCount());
    }
}
BENCHMARK(BM_LoadAndLayoutA4)->Unit(benchmark::kMillisecond);

// The reader alone: parse and build the document model, no layout.
void BM_ReadIntoDocument(benchmark::State& state) {
    for (auto _ : state) {
        QTextDocument document;
        document.setUndoRedoEnabled(false);
        loadDocument(document, sample(), TextFormat::Rtf);
        benchmark::DoNotOptimize(document.blockCount());
    }
}
BENCHMARK(BM_ReadIntoDocument)->Unit(benchmark::kMillisecond);

void BM_SaveRtf(benchmark::State& state) {
    RichTextEditor editor;
    editor.load(sample(), TextFormat::Rtf);
    editor.pageCount();
    for (auto _ : state) {
        QByteArray out = editor.save(TextFormat::Rtf);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_SaveRtf)->Unit(benchmark::kMillisecond);

class NullSink : public rtf::RtfSink {
public:
    void text(std::u16string_view, const rtf::RunFormat&) override {}
    void paragraphEnd(const rtf::ParagraphFormat&) override {}
    void picture(const rtf::Picture&, const rtf::RunFormat&) override {}
    void fieldBegin(std::string_view) override {}
    void fieldEnd() override {}
    void rowBegin(const rtf::RowFormat&) override {}
    void cellEnd(const rtf::ParagraphFormat&) override {}
    void rowEnd() override {}
    void pageSetup(const rtf::PageSetup&) override {}
};

void BM_ParseOnly(benchmark::State& state) {
    const std::string_view bytes(sample().constData(), static_cast<std::size_t>(sample().size()));
    for (auto _ : state) {
        NullSink sink;
        benchmark::DoNotOptimize(rtf::parseRtf(bytes, sink));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
