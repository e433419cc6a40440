// Printing the cover letters of a presentation package of 2,000 companies
// of the sample company database into one PDF file, as the print command
// does: for each target the company is read and merged into the stored
// letter, the letter is loaded into the worker editor, its pages counted
// and printed. The counter "per_letter" is the time of one merged letter
// (the goal is under 50 ms).
//
// Usage: package_print_bench [benchmark flags]; VB_BENCH_DIR (default
// /tmp/vb_package_print_bench) holds the package folder and the PDF file.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "foundation/text_table.h"
#include "printing/builtin_labels.h"
#include "printing/ui/package_documents.h"
#include "printing/ui/package_print_device.h"

namespace {

namespace fs = std::filesystem;
using namespace vb;

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "package_print_bench: %s\n", message.c_str());
    std::exit(1);
}

// A one-page letter of ordinary length with the four places for the company.
std::string coverLetter() {
    std::string body;
    for (int paragraph = 0; paragraph < 4; ++paragraph)
        body += "With eight years of experience in sales engineering and a record of growing regional accounts by "
                "a third each year, I would bring to your team the technical depth and the customer care that the "
                "position asks for. I have led teams of five, managed budgets of two million dollars and trained "
                "new staff in our products and methods.\\par\\par ";
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}}\\paperw12240\\paperh15840"
           "\\margl1440\\margr1440\\margt1440\\margb1440\\f0\\fs24 Ann Example\\par 12 Oak Street\\par Springfield, IL "
           "62701\\par\\par December 13, 2026\\par\\par [@contact_name]\\par Human Resources Manager\\par "
           "[@company_name]\\par [@company_address]\\par\\par [@greeting]\\par\\par " +
           body + "Sincerely,\\par\\par Ann Example\\par}";
}

struct Fixture {
    fs::path folder;
    foundation::StringTable texts = *foundation::StringTable::FromResource();
    company::CCompanyDb companies;
    foundation::SystemClock clock;
    foundation::EnglishDateFormatter dates;
    std::unique_ptr<package::PackageStore> store;
    std::unique_ptr<package::CDispatch> dispatch;

    Fixture() {
        const char* dir = std::getenv("VB_BENCH_DIR");
        folder = fs::path(dir && *dir ? dir : "/tmp/vb_package_print_bench");
        fs::remove_all(folder);
        fs::create_directories(folder / "d");
        if (const Status opened = companies.Create(VB_SAMPLE_COMPANY_DB, company::kOrderName, nullptr, [](int) { return 1; });
            !opened)
            fail(opened.message());
        store = std::make_unique<package::PackageStore>(folder / "d");
        dispatch =
            std::make_unique<package::CDispatch>(package::DispatchServices{*store, companies, texts, clock, dates});
        package::PackageData data;
        data.name = "Two thousand";
        data.kind = package::kDatabaseCompanies;
        data.resume = coverLetter();
        data.cover = coverLetter();
        for (isis::Mfn mfn = 1; mfn <= 2000 && mfn <= companies.Store()->companyCount(); ++mfn)
            data.targets.push_back({mfn, companies.MapMfnToName(mfn)});
        if (data.targets.size() != 2000) fail("the sample company database has fewer than 2,000 companies");
        if (const Status created = dispatch->CreateDispatch(std::move(data)); !created) fail(created.message());
    }
};

void BM_PrintMergedLetters(benchmark::State& state) {
    static Fixture f;
    printing::ui::DispatchDocuments documents(*f.dispatch);
    const QString pdf = QString::fromStdString((f.folder / "letters.pdf").string());
    int letters = 0, pages = 0;
    for (auto _ : state) {
        QString error;
        const printing::PackagePrintOutcome outcome = printing::ui::PrintPackageToPdf(
            documents, printing::BuiltinLabels().front(), pdf, {printing::kCoverLetters}, f.texts, &error);
        if (!outcome.errors.empty() || !error.isEmpty())
            state.SkipWithError((outcome.errors.empty() ? error.toStdString() : outcome.errors.front()).c_str());
        letters += outcome.jobs;
        pages += outcome.letterPages;
    }
    state.counters["letters"] = benchmark::Counter(letters, benchmark::Counter::kAvgIterations);
    state.counters["pages"] = benchmark::Counter(pages, benchmark::Counter::kAvgIterations);
    state.counters["per_letter"] = benchmark::Counter(letters, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PrintMergedLetters)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
