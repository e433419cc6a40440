// vbpackage — the whole life of a presentation package without a window:
// create (composing the résumé and the cover letter from the career record
// of the data folder, or from a JSON Resume), list, show, report, the merged
// letter of one target company, delete.
#include "app/data_root.h"
#include "career/career_record.h"
#include "career/g_personal_info.h"
#include "career/json_resume.h"
#include "career/personal_info.h"
#include "company/company_db.h"
#include "compose/composer.h"
#include "foundation/clock.h"
#include "foundation/fecha.h"
#include "foundation/settings.h"
#include "foundation/text_table.h"
#include "foundation/tool_entry.h"
#include "isis/isis_application.h"
#include "package/company_merge.h"
#include "package/dispatch.h"
#include "package/package_store.h"
#include "printing/labels.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace vb;

constexpr const char* kUsage =
    "usage: vbpackage [--data-dir DIR] COMMAND ...\n"
    "  create NAME --kind want-ad|one|many --design NAME --orientation chronological|achievements|skills\n"
    "         --style NAME [--json RESUME.json] [--label-type N] [--replace]\n"
    "         want-ad, one: [--job-title T] [--ref R] [--posted-in P] --company C [--contact N]\n"
    "                       [--position P] [--address A] [--greeting G]\n"
    "         many:         --companies MFN,MFN,... --company-db DB\n"
    "  list\n"
    "  show NAME [--company-db DB]\n"
    "  report NAME                      the package report (RTF) on standard output\n"
    "  letter NAME --company MFN --company-db DB   the letter merged for one target (RTF)\n"
    "  letter NAME                      the letter of a package for one company (RTF)\n"
    "  delete NAME\n"
    "Addresses take \"\\n\" between lines. The career record comes from the data folder\n"
    "unless --json names a JSON Resume.\n";

struct Arguments {
    std::vector<std::string> words;            // command and its operands
    std::map<std::string, std::string> values;  // "--kind" -> "many"
    bool replace = false;
};

const std::vector<std::string> kValueOptions = {
    "--data-dir", "--kind",    "--design",   "--orientation", "--style",     "--json",    "--label-type",
    "--job-title", "--ref",    "--posted-in", "--company",    "--contact",   "--position", "--address",
    "--greeting", "--companies", "--company-db"};

Result<Arguments> parse(int argc, char** argv) {
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--replace") {
            arguments.replace = true;
        } else if (std::find(kValueOptions.begin(), kValueOptions.end(), arg) != kValueOptions.end()) {
            if (i + 1 >= argc) return Result<Arguments>::failure(arg + " needs a value");
            arguments.values[arg] = argv[++i];
        } else if (arg.starts_with("--")) {
            return Result<Arguments>::failure("unknown option \"" + arg + "\"");
        } else {
            arguments.words.push_back(arg);
        }
    }
    return arguments;
}

std::string value(const Arguments& arguments, const std::string& name) {
    const auto at = arguments.values.find(name);
    return at == arguments.values.end() ? std::string() : at->second;
}

std::string unescapeLines(std::string text) {
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) text.replace(at, 2, "\n");
    return text;
}

fs::path perUserDataFolder() {
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome)
        return fs::path(dataHome) / "Quenmark/Vitabrook";
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / ".local/share/Quenmark/Vitabrook";
}

std::optional<std::string> readWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

Result<isis::Record> careerRecord(const Arguments& arguments, const fs::path& dataRoot,
                                  const foundation::TextTable& texts) {
    if (const std::string json = value(arguments, "--json"); !json.empty()) {
        const auto text = readWholeFile(json);
        if (!text) return Result<isis::Record>::failure(json + " cannot be read");
        auto record = career::ImportJsonResume(*text, isis::Record(1));
        if (!record) return Result<isis::Record>::failure(json + ": " + record.message());
        return record;
    }
    isis::IsisApplication app(dataRoot);
    career::CPersonalInfoComposite composite(app, texts);
    career::CPersonalInfo* info = composite.ActiveRecord();
    if (!info)
        return Result<isis::Record>::failure("there is no career information in " + dataRoot.string() +
                                             " (enter it with the career wizard, or give --json)");
    return info->Space().record(0);
}

Result<compose::Orientation> orientation(const std::string& word) {
    if (word == "chronological") return compose::Orientation::Chronological;
    if (word == "achievements") return compose::Orientation::Achievements;
    if (word == "skills") return compose::Orientation::SkillHeadings;
    return Result<compose::Orientation>::failure("--orientation is chronological, achievements or skills");
}

Result<std::vector<isis::Mfn>> mfnList(const std::string& text) {
    std::vector<isis::Mfn> mfns;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');) {
        char* end = nullptr;
        const long mfn = std::strtol(item.c_str(), &end, 10);
        if (item.empty() || *end || mfn <= 0) return Result<std::vector<isis::Mfn>>::failure("\"" + item + "\" is not a company number");
        mfns.push_back(static_cast<isis::Mfn>(mfn));
    }
    if (mfns.empty()) return Result<std::vector<isis::Mfn>>::failure("--companies names no company");
    return mfns;
}

// The tool's view of the program: texts, clock, company database, store.
struct Session {
    fs::path dataRoot;
    foundation::StringTable texts;
    foundation::SystemClock clock;
    foundation::EnglishDateFormatter dates;
    company::CCompanyDbNull noCompanies;
    company::CCompanyDb companies;
    bool hasCompanies = false;
    package::PackageStore store;
    std::unique_ptr<package::CDispatch> dispatch;

    Session(fs::path root, foundation::StringTable table)
        : dataRoot(std::move(root)), texts(std::move(table)), store(dataRoot / "d") {}

    Status openCompanies(const std::string& base) {
        if (base.empty()) return {};
        if (Status opened = companies.Create(base, company::kOrderName, nullptr, [](int) { return 1; }); !opened)
            return Status::failure("the company database " + base + " cannot be opened: " + opened.message());
        hasCompanies = true;
        return {};
    }
    package::CDispatch& makeDispatch() {
        company::ICompanyDB& db = hasCompanies ? static_cast<company::ICompanyDB&>(companies) : noCompanies;
        dispatch = std::make_unique<package::CDispatch>(package::DispatchServices{store, db, texts, clock, dates});
        return *dispatch;
    }
};

int fail(const std::string& message, int status = 1) {
    std::cerr << "vbpackage: " << message << "\n";
    return status;
}

std::string labelName(const fs::path& dataRoot, int labelId) {
    isis::IsisApplication app(dataRoot);
    printing::CLabels labels;
    if (!labels.Create(app, "i18n/us/etq/etq") || labelId < 1 || labelId > labels.Count()) return {};
    return labels.Item(labelId).Name;
}

int create(Session& session, const Arguments& arguments) {
    if (arguments.words.size() != 2) return fail("create takes one NAME\n" + std::string(kUsage), 2);
    const std::string kindWord = value(arguments, "--kind");
    package::PackageData data;
    data.name = arguments.words[1];
    compose::PackageKind composeKind;
    if (kindWord == "want-ad") data.kind = package::kWantAd, composeKind = compose::PackageKind::WantAd;
    else if (kindWord == "one") data.kind = package::kDirectSolicitation, composeKind = compose::PackageKind::OneCompany;
    else if (kindWord == "many") data.kind = package::kDatabaseCompanies, composeKind = compose::PackageKind::ManyCompanies;
    else return fail("--kind is want-ad, one or many", 2);
    auto turn = orientation(value(arguments, "--orientation"));
    if (!turn) return fail(turn.message(), 2);
    if (Status opened = session.openCompanies(value(arguments, "--company-db")); !opened) return fail(opened.message());

    package::CompanyFacts& facts = data.facts;
    if (data.kind == package::kDatabaseCompanies) {
        if (!session.hasCompanies) return fail("a package for many companies needs --company-db", 2);
        auto mfns = mfnList(value(arguments, "--companies"));
        if (!mfns) return fail(mfns.message(), 2);
        std::vector<company::CCompany> chosen;
        for (isis::Mfn mfn : *mfns) {
            const std::string name = session.companies.MapMfnToName(mfn);
            if (name.empty()) return fail("the company database has no company number " + std::to_string(mfn));
            chosen.push_back(company::MakeCompany(name, mfn));
        }
        std::string notice;
        auto targets = package::TargetsFromCompanies(chosen, &notice);
        if (!targets) return fail(targets.message());
        if (!notice.empty()) std::cerr << "vbpackage: " << notice << "\n";
        data.targets = std::move(*targets);
    } else {
        facts.companyName = value(arguments, "--company");
        if (facts.companyName.empty()) return fail("--company names the company the package goes to", 2);
        facts.contactName = value(arguments, "--contact");
        facts.contactPosition = value(arguments, "--position");
        facts.address = unescapeLines(value(arguments, "--address"));
        if (data.kind == package::kWantAd) {
            facts.jobTitle = value(arguments, "--job-title");
            facts.refCode = value(arguments, "--ref");
            facts.postedIn = value(arguments, "--posted-in");
        }
    }
    if (const std::string label = value(arguments, "--label-type"); !label.empty()) {
        data.labelId = std::atoi(label.c_str());
        if (data.labelId < 1) return fail("--label-type is a number from 1", 2);
    }
    data.labelName = labelName(session.dataRoot, data.labelId);

    auto stored = careerRecord(arguments, session.dataRoot, session.texts);
    if (!stored) return fail(stored.message());
    foundation::MemorySettings settings;
    settings.CreateSection("Conf");
    const compose::BuiltinDesigns designs;
    const compose::CStyleSheets sheets = compose::CStyleSheets::Builtin();
    compose::ThemeComposer composer({settings, session.clock, session.dates, session.texts, designs, sheets, nullptr});
    isis::Record prepared = *stored;
    career::GPersonalInfo::PrepareForComposition(prepared, settings, session.clock, session.texts);
    compose::PackageFacts composeFacts{facts.jobTitle,    facts.refCode,         facts.postedIn,
                                       facts.companyName, facts.contactName,     facts.contactPosition,
                                       facts.address,     value(arguments, "--greeting")};
    if (data.kind != package::kDatabaseCompanies && composeFacts.greeting.empty())
        composeFacts.greeting = package::Greeting("", facts.contactName, session.texts);
    if (Status created = composer.Create(std::move(prepared), composeFacts, composeKind, career::JobSearchSituation(*stored));
        !created)
        return fail(created.message());
    const compose::CTheme* theme = composer.FindTheme(value(arguments, "--design"), *turn, value(arguments, "--style"));
    if (!theme) return fail("no design \"" + value(arguments, "--design") + "\" with that orientation and style (see vbcompose --list)");
    auto resume = composer.getResume(*theme);
    if (!resume) return fail(resume.message());
    auto cover = composer.GetCover(*theme);
    if (!cover) return fail(cover.message());
    data.resume = std::move(*resume);
    data.cover = std::move(*cover);

    package::CDispatch& dispatch = session.makeDispatch();
    if (Status made = dispatch.CreateDispatch(std::move(data), arguments.replace); !made) {
        if (made.error().code == package::kPackageExists) return fail(made.message() + " (give --replace to replace it)");
        return fail(made.message());
    }
    std::cout << dispatch.Name() << "\n";
    return 0;
}

int openPackage(Session& session, const Arguments& arguments, const char* command) {
    if (arguments.words.size() != 2) return fail(std::string(command) + " takes one NAME", 2);
    if (Status opened = session.openCompanies(value(arguments, "--company-db")); !opened) return fail(opened.message());
    if (Status opened = session.makeDispatch().OpenDispatch(arguments.words[1]); !opened)
        return fail("Error while loading " + arguments.words[1] + ". " + opened.message());
    return 0;
}

const char* kindName(int kind) {
    switch (kind) {
    case package::kDatabaseCompanies: return "companies of the database";
    case package::kWantAd: return "want ad";
    case package::kDirectSolicitation: return "direct solicitation";
    case package::kCompanionSolicitation: return "direct solicitation (companion job record)";
    case package::kCompanionWantAd: return "want ad (companion job record)";
    default: return "none";
    }
}

int show(Session& session, const Arguments& arguments) {
    if (int status = openPackage(session, arguments, "show")) return status;
    package::CDispatch& d = *session.dispatch;
    const package::CompanyFacts& f = d.Facts();
    std::cout << "name\t" << d.Name() << "\nkind\t" << d.DispatchType() << " " << kindName(d.DispatchType())
              << "\ncreated\t" << d.CreateDate() << "\nprinted\t" << d.PrintDate() << "\nlabel\t" << d.LabelId() << " "
              << d.LabelName() << "\ncompanies\t" << d.NumOfCompanies() << "\n";
    if (d.DispatchType() != package::kDatabaseCompanies)
        std::cout << "job title\t" << f.jobTitle << "\nreference code\t" << f.refCode << "\nadvertised in\t" << f.postedIn
                  << "\ncompany\t" << f.companyName << "\ncontact\t" << f.contactName << "\nposition\t"
                  << f.contactPosition << "\naddress\t" << f.address << "\n";
    for (const package::Target& target : d.Companies()) std::cout << "target\t" << target.mfn << "\t" << target.name << "\n";
    for (const package::NameMismatch& m : d.NameMismatches())
        std::cerr << "vbpackage: warning: company " << m.mfn << " was " << m.storedName << " and is now "
                  << (m.databaseName.empty() ? std::string("missing") : m.databaseName) << " in the company database\n";
    std::cout << "resume\t" << d.Resume().size() << " bytes\ncover\t" << d.Cover().size() << " bytes\n";
    return 0;
}

int report(Session& session, const Arguments& arguments) {
    if (int status = openPackage(session, arguments, "report")) return status;
    auto rtf = session.dispatch->Report();
    if (!rtf) return fail(rtf.message());
    std::cout << *rtf;
    return 0;
}

int letter(Session& session, const Arguments& arguments) {
    if (int status = openPackage(session, arguments, "letter")) return status;
    package::CDispatch& d = *session.dispatch;
    isis::Mfn mfn = d.CurrentMfn();
    if (const std::string company = value(arguments, "--company"); !company.empty()) {
        auto mfns = mfnList(company);
        if (!mfns || mfns->size() != 1) return fail("--company takes one company number", 2);
        mfn = mfns->front();
    } else if (d.DispatchType() == package::kDatabaseCompanies) {
        return fail("letter of a package for many companies needs --company MFN", 2);
    }
    auto rtf = d.CoverFor(mfn);
    if (!rtf) return fail(rtf.message());
    std::cout << *rtf;
    return 0;
}

}  // namespace

static int runMain(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]) == "--help") {
        (argc < 2 ? std::cerr : std::cout) << kUsage;
        return argc < 2 ? 2 : 0;
    }
    auto arguments = parse(argc, argv);
    if (!arguments) return fail(arguments.message() + "\n" + kUsage, 2);
    if (arguments->words.empty()) return fail(std::string("no command\n") + kUsage, 2);
    std::vector<std::string> rootArgs;
    if (arguments->values.count("--data-dir")) rootArgs = {"--data-dir", value(*arguments, "--data-dir")};
    const fs::path dataRoot = app::ResolveDataRoot(rootArgs, std::getenv("VITABROOK_DATA"), perUserDataFolder());
    auto texts = foundation::StringTable::FromResource();
    if (!texts) return fail(texts.message());
    Session session(dataRoot, std::move(*texts));

    const std::string& command = arguments->words.front();
    if (command == "create") return create(session, *arguments);
    if (command == "list") {
        for (const std::string& name : session.store.ListPackages()) std::cout << name << "\n";
        return 0;
    }
    if (command == "show") return show(session, *arguments);
    if (command == "report") return report(session, *arguments);
    if (command == "letter") return letter(session, *arguments);
    if (command == "delete") {
        if (arguments->words.size() != 2) return fail("delete takes one NAME", 2);
        if (Status deleted = session.makeDispatch().DeleteDispatch(arguments->words[1]); !deleted) return fail(deleted.message());
        return 0;
    }
    return fail("unknown command \"" + command + "\"\n" + kUsage, 2);
}

int main(int argc, char** argv) { return vb::foundation::RunTool("vbpackage", [&] { return runMain(argc, argv); }); }
