// vbcompanydb — builds company databases and checks their search, cards and
// orders without a window.
#include "foundation/tool_entry.h"
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "company/company_db.h"
#include "company/company_db_builder.h"
#include "company_csv_generator.h"

namespace {

using namespace vb::company;

// Printed to standard error with exit status 2 when no command is given or the command is unknown,
// and to standard output with status 0 for --help.
constexpr const char* kUsage =
    "usage:\n"
    "  vbcompanydb generate [--seed N] COUNT OUT.csv   write a fictional company CSV\n"
    "  vbcompanydb build --csv FILE OUT                build the company database OUT from a CSV\n"
    "  vbcompanydb check DB                            check a company database\n"
    "  vbcompanydb search DB 'free words'              rank, score, MFN, name of each hit, best first\n"
    "  vbcompanydb card DB MFN                         the company card (RTF) of a record\n"
    "  vbcompanydb browse DB ORDER                     MFNs in an order: 711 name, 714 state, 715 sales,\n"
    "                                                  717 employees, 719 sector\n"
    "DB and OUT are database paths without extension.\n";

// Returns 1 so that callers can end with "return fail(...)" and give that exit status; open
// ignores the value and returns false instead.
int fail(const std::string& message) {
    std::cerr << "vbcompanydb: " << message << "\n";
    return 1;
}

// Parses in base 10 and accepts only when the text is not empty and strtol used every character,
// so "12x" and "" are refused while "-3" and " 7" pass.
bool wholeNumber(const char* text, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return *text != '\0' && *end == '\0';
}

int generate(int argc, char** argv) {
    // A fixed default seed keeps repeated runs writing the same file.
    long seed = 20261213;
    int i = 2;
    // --seed is recognised only directly after "generate": "generate 10 out.csv --seed 5" leaves
    // argc at 6 where i + 2 is 4, so it is refused.
    if (i + 1 < argc && std::strcmp(argv[i], "--seed") == 0) {
        if (!wholeNumber(argv[i + 1], seed)) return fail("the seed must be a whole number");
        i += 2;
    }
    long count = 0;
    // Exactly COUNT and OUT.csv must follow the optional seed (argc 4, or 6 with a seed); a count
    // of 0 is allowed.
    if (argc != i + 2 || !wholeNumber(argv[i], count) || count < 0) return fail("generate [--seed N] COUNT OUT.csv");
    // Binary mode keeps the line ends that writeRow writes from being translated.
    std::ofstream out(argv[i + 1], std::ios::binary);
    if (!out) return fail(std::string("cannot write ") + argv[i + 1]);
    // The seed is narrowed modulo 2^32, so a seed of -1 becomes 4294967295.
    CompanyCsvGenerator(static_cast<std::uint32_t>(seed)).write(out, static_cast<std::size_t>(count));
    // Closing first flushes the buffer, so the check on the next line also reports a failed final
    // write.
    out.close();
    return out ? 0 : fail(std::string("cannot write ") + argv[i + 1]);
}

int build(int argc, char** argv) {
    // Needs exactly program, "build", "--csv", FILE and OUT.
    if (argc != 5 || std::strcmp(argv[2], "--csv") != 0) return fail("build --csv FILE OUT");
    CompanyBuildOptions options;
    // Progress goes to standard error so that standard output holds only the summary line.
    options.progress = [](std::string_view step) { std::cerr << "vbcompanydb: " << step << "...\n"; };
    auto report = BuildCompanyDatabase(argv[3], argv[4], options);
    if (!report) return fail(report.message());
    std::cout << report->companies << " companies, " << report->sectors << " sectors, " << report->states
              << " states, " << report->titles << " contact titles\n";
    return 0;
}

// Opens a database as the program does, without a company of the day.
bool open(CCompanyDb& db, const char* base, int order = kOrderSales) {
    // Search and card open with the sales order; browse passes the order it was asked for.
    if (vb::Status status = db.Create(base, order, nullptr, nullptr); !status) {
        fail(status.message());
        return false;
    }
    return true;
}

int search(int argc, char** argv) {
    if (argc != 4) return fail("search DB 'free words'");
    CCompanyDb db;
    // open has already printed the reason, so only the status is returned.
    if (!open(db, argv[2])) return 1;
    const CHits hits = db.ReturnHits(argv[3], true);
    // The warning is printed after the search, and the (possibly empty) hit list is still written.
    if (db.Syntax().Translate(argv[3]).empty()) std::cerr << "vbcompanydb: every word was ignored\n";
    int rank = 0;
    for (const CCompany& company : hits.ListOrder())
        std::cout << ++rank << '\t' << company.Score << '\t' << company.Mfn << '\t' << company.Name << '\n';
    return 0;
}

int card(int argc, char** argv) {
    long mfn = 0;
    // Negative numbers pass wholeNumber and are cast to the record number type as they are.
    if (argc != 4 || !wholeNumber(argv[3], mfn)) return fail("card DB MFN");
    CCompanyDb db;
    if (!open(db, argv[2])) return 1;
    const std::string rtf = db.FormatRecord(static_cast<vb::isis::Mfn>(mfn));
    if (rtf.empty()) return fail("record " + std::to_string(mfn) + " cannot be shown");
    std::cout << rtf;
    return 0;
}

int browse(int argc, char** argv) {
    long order = 0;
    // The order is validated before the database is opened, because it is used to open it.
    if (argc != 4 || !wholeNumber(argv[3], order) || !IsCompanyOrder(static_cast<int>(order)))
        return fail("browse DB ORDER (711, 714, 715, 717 or 719)");
    CCompanyDb db;
    if (!open(db, argv[2], static_cast<int>(order))) return 1;
    db.MoveToFirstCompany();
    // Bounds the walk at one step per company even if navigation never reports an end.
    const std::size_t limit = db.Store()->companyCount();
    std::string previous;
    for (std::size_t i = 0; i < limit; ++i) {
        const std::string mfn = db.CurrentCompanyMfn();
        // Stops on "0" or when an MFN repeats, which means MoveToNextCompany did not advance.
        if (mfn == "0" || mfn == previous) break;
        std::cout << mfn << '\n';
        previous = mfn;
        db.MoveToNextCompany();
    }
    return 0;
}

int check(int argc, char** argv) {
    if (argc != 3) return fail("check DB");
    if (vb::Status status = CheckCompanyDatabase(argv[2]); !status) return fail(status.message());
    std::cout << "ok\n";
    return 0;
}

}  // namespace

static int runMain(int argc, char** argv) {
    // No arguments writes the usage to standard error with status 2; --help writes it to standard
    // output with status 0.
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
        (argc < 2 ? std::cerr : std::cout) << kUsage;
        return argc < 2 ? 2 : 0;
    }
    const std::string command = argv[1];
    if (command == "generate") return generate(argc, argv);
    if (command == "build") return build(argc, argv);
    if (command == "check") return check(argc, argv);
    if (command == "search") return search(argc, argv);
    if (command == "card") return card(argc, argv);
    if (command == "browse") return browse(argc, argv);
    // An unknown command gets the usage on standard error and status 2.
    std::cerr << kUsage;
    return 2;
}

int main(int argc, char** argv) {
    return vb::foundation::RunTool("vbcompanydb", [&] { return runMain(argc, argv); });
}
