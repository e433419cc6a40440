// The design picker: the list and one design's grid appearing (a new picker
// with one row opened), and a click on a theme up to both previews drawn,
// composed cold (both memos emptied before every click).
#include "compose/ui/design_picker.h"

#include "career/g_personal_info.h"
#include "career_fixtures.h"
#include "editing/rich_text_editor.h"
#include "foundation/clock.h"
#include "foundation/fecha.h"
#include "foundation/settings.h"

#include <QApplication>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace vb;

struct Setup {
    Setup() {
        settings.CreateSection("Conf");
        composer = std::make_unique<compose::ThemeComposer>(
            compose::ComposerServices{settings, clock, dates, *texts, designs, sheets, nullptr});
        isis::Record prepared = compose::testing::OrdinaryCareer();
        career::GPersonalInfo::PrepareForComposition(prepared, settings, clock, *texts);
        (void)composer->Create(std::move(prepared), {}, compose::PackageKind::OneCompany, compose::kOrdinarySituation);
    }
    foundation::MemorySettings settings;
    foundation::FixedClock clock{std::chrono::year_month_day{std::chrono::year(2026), std::chrono::month(12),
                                                             std::chrono::day(13)}};
    foundation::EnglishDateFormatter dates;
    Result<foundation::StringTable> texts = foundation::StringTable::FromResource();
    compose::BuiltinDesigns designs;
    compose::CStyleSheets sheets = compose::CStyleSheets::Builtin();
    std::unique_ptr<compose::ThemeComposer> composer;
};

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
