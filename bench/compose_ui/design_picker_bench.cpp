// The design picker: the list and one design's grid appearing (a new picker
// with one row opened), and a click on a theme up to both previews drawn,
// composed cold (both memos emptied before every click).
#include "compose/ui/design_picker.h"

#include "editing/ui/rich_text_editor.h"
#include "sample_composer.h"

#include <QApplication>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

namespace {

using namespace vb;

using Setup = compose::bench::SampleComposer;

void BM_ListAndGridAppear(benchmark::State& state) {
    Setup setup;
    for (auto _ : state) {
        compose::ui::DesignPicker picker(*setup.composer, *setup.texts);
        picker.resize(1000, 600);
        picker.show();
        picker.list()->topLevelItem(30)->setExpanded(true);
        picker.repaint();
        benchmark::DoNotOptimize(picker.list()->topLevelItem(30)->childCount());
    }
}
BENCHMARK(BM_ListAndGridAppear)->Unit(benchmark::kMillisecond);

void BM_ClickToBothPreviews(benchmark::State& state) {
    Setup setup;
    compose::ui::DesignPicker picker(*setup.composer, *setup.texts);
    picker.resize(1000, 600);
    picker.show();
    QTreeWidgetItem* design = picker.list()->topLevelItem(30);
    design->setExpanded(true);
    QTreeWidgetItem* theme = design->child(2);
    emit picker.list()->itemClicked(theme, 1);  // the formats are compiled once per run
    for (auto _ : state) {
        setup.composer->zapMemo();
        emit picker.list()->itemClicked(theme, 1);
        picker.repaint();
        benchmark::DoNotOptimize(picker.resumePreview()->pageCount());
    }
}
BENCHMARK(BM_ClickToBothPreviews)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
