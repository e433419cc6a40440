// Display-format benchmarks: compiling a résumé-sized design (280,000
// characters) and evaluating a 20,000-character design against a career
// record of about 60 fields.
//
//   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVB_BUILD_UI=OFF -DVB_BUILD_TESTS=OFF
//         -DVB_WERROR=OFF   (GCC 12 gives false -Wrestrict warnings on std::string at -O3)
//   cmake --build build-release --target isis_format_bench && build-release/bin/isis_format_bench
// Instructions per evaluation: run it under
//   valgrind --tool=callgrind --toggle-collect='*FormatEvaluator::evaluate*'
// with --benchmark_filter=Evaluate and divide the collected Ir by 10,000.
#include <benchmark/benchmark.h>

#include <string>

#include "isis/format_compiler.h"
#include "isis/format_evaluator.h"

namespace {

using namespace vb::isis;

// One section of a design as the program writes them: a heading, then a
// group over a repeatable field with sub-fields, conditions and RTF words.
std::string section(int tag) {
    std::string v = "v";
    v += std::to_string(tag);
    std::string text = "if p(" + v + ") then '\\par {\\b\\fs24 Section ";
    text += std::to_string(tag);
    text += "}\\par ' fi,\n(if p(" + v + "^a) then '{\\b ',mhl," + v + "^a,mpl,'}' fi,\n";
    text += " \", \"" + v + "^b, \" (\"" + v + "^e\" - \"" + v + "^f\")\",\n";
    text += " if " + v + "^c:'Manager' then ' \\i lead\\i0' else if iocc>1 then x1 fi fi,\n";
    text += " |\\par |+" + v + "^d,\n";
    text += " select " + v + "^g case 'full': ' (full time)' case 'part': ' (part time)' elsecase '' endsel,\n";
    text += " '\\par '/),\nif v102:'t' then '\\par Available now.' fi,\n";
    text += "left(s(" + v + "[1]^a,' - '," + v + "[LAST]^b),40),'\\par ',\n";
    return text;
}

std::string design(std::size_t length) {
    std::string text;
    for (int i = 0; text.size() < length; ++i) text += section(10 + i % 50);
    return text;
}

Record careerRecord() {
    Record record(1);
    for (int tag = 10; tag <= 59; ++tag) {
        if (tag % 10 == 0) {
            for (int occ = 1; occ <= 3; ++occ)
                record.add(tag, "^aAssistant Manager of Operations " + std::to_string(occ) +
                                    "^bNorthwind Traders^cManager^dReduced costs by 12% in two years^e199" +
                                    std::to_string(occ) + "^f200" + std::to_string(occ) + "^gfull");
        } else {
            record.add(tag, "^aSenior analyst^bContoso Ltd^dLed a team of five^e2001^f2004^gpart");
        }
    }
    record.add(102, "t");
    return record;
}

void BM_Compile280k(benchmark::State& state) {
    const std::string text = design(280'000);
    for (auto _ : state) {
        auto compiled = format::compileFormat(text);
        if (!compiled.ok()) state.SkipWithError(compiled.message().c_str());
        benchmark::DoNotOptimize(compiled);
    }
    state.counters["chars"] = static_cast<double>(text.size());
}
BENCHMARK(BM_Compile280k)->Unit(benchmark::kMillisecond);

void BM_Evaluate20k(benchmark::State& state) {
    const std::string text = design(20'000);
    auto compiled = format::compileFormat(text);
    if (!compiled.ok()) {
        state.SkipWithError(compiled.message().c_str());
        return;
    }
    const Record record = careerRecord();
    format::FormatEvaluator evaluator;
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto output = evaluator.evaluate(**compiled, record);
        bytes = output.ok() ? output->size() : 0;
        benchmark::DoNotOptimize(output);
    }
    state.counters["fields"] = record.fieldCount();
    state.counters["output"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Evaluate20k)->Unit(benchmark::kMicrosecond)->Iterations(10'000);

}  // namespace

BENCHMARK_MAIN();
