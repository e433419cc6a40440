// Address labels into a PDF file: 2,000 labels (the goal is under 2 s) on
// two common sheet types, through the real fitter and Qt's font metrics.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "printing/address_list.h"
#include "printing/builtin_labels.h"
#include "printing/ui/address_printer.h"

namespace {

std::string addresses(int count) {
    std::string text;
    for (int k = 0; k < count; ++k) {
        text += "Company " + std::to_string(k) + " Manufacturing and Trading Group\n";
        text += "Attn: Mr. Robert Alvarez (Human Resources Manager)\n";
        text += std::to_string(100 + k) + " West Industrial Parkway, Suite 210\n";
        text += "Springfield, (IL) 62701\n\n";
    }
    return text;
}

void labelsToPdf(benchmark::State& state) {
    const vb::printing::CLabel& type = vb::printing::BuiltinLabels()[static_cast<std::size_t>(state.range(0))];
    const std::string text = addresses(2000);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
    for (auto _ : state) {
        vb::printing::CAddressFileList list = vb::printing::CAddressFileList::Parse(text);
        const QString error = vb::printing::ui::PrintLabelsToPdf(type, list, pdf);
        if (!error.isEmpty()) state.SkipWithError(error.toStdString().c_str());
    }
    state.SetLabel(type.Name);
    state.SetItemsProcessed(state.iterations() * 2000);
}
// 0: 30 a sheet 1 x 2 5/8 in; 10: 21 a sheet 63.5 x 38.1 mm.
BENCHMARK(labelsToPdf)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
