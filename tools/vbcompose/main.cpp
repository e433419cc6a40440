// vbcompose — résumés and cover letters from the command line, from the
// career record of a data folder or from a JSON Resume file (which is read
// into memory only: no stored career information is touched).
#include "foundation/tool_entry.h"
#include "app/data_root.h"
#include "career/career_record.h"
#include "career/g_personal_info.h"
#include "career/json_resume.h"
#include "career/personal_info.h"
#include "compose/composer.h"
#include "editing/ui/file_conversion.h"
#include "foundation/clock.h"
#include "foundation/fecha.h"
#include "foundation/file_read.h"
#include "foundation/settings.h"
#include "foundation/text_table.h"
#include "isis/isis_application.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace vb;

// Shown with status 2 for a missing command line or a parse error, and appended to some option
// errors.
constexpr const char* kUsage =
    "usage: vbcompose [--data-dir DIR | --json RESUME.json] [--situation N] --design NAME\n"
    "                 --orientation chronological|achievements|skills --style NAME [--cover]\n"
    "                 [--package want-ad|one|many] [--job-title T] [--ref-code R] [--posted-in P]\n"
    "                 [--company C] [--contact-name N] [--contact-position P] [--address A]\n"
    "                 [--greeting G] -o OUT.rtf|OUT.pdf|OUT.html|OUT.txt\n"
    "       vbcompose [--data-dir DIR | --json RESUME.json] [--situation N] --list\n"
    "       vbcompose [--data-dir DIR | --json RESUME.json] [--situation N] --check-all\n"
    "--list prints every theme offered for the situation (design, orientation, style\n"
    "sheet, separated by tabs); --check-all composes every theme whose design is built\n"
    "and prints its design errors, a summary and the time (exit status 1 on errors).\n"
    "Without --situation the career record's own situation is used.\n";

// Usage mistakes pass status 2; failures while running use the default 1.
int fail(const std::string& message, int status = 1) {
    std::cerr << "vbcompose: " << message << "\n";
    return status;
}

// Uses XDG_DATA_HOME when it is set and not empty, otherwise HOME/.local/share, and falls back to
// the current folder when HOME is unset; the Quenmark/Vitabrook subfolder is added in either case.
fs::path perUserDataFolder() {
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome)
        return fs::path(dataHome) / "Quenmark/Vitabrook";
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / ".local/share/Quenmark/Vitabrook";
}

// Keys keep their dashes, and a repeated option keeps its last value because each one overwrites
// the map entry.
struct Options {
    std::map<std::string, std::string> values;  // "--design" -> "Cross basic", ...
    bool cover = false, list = false, checkAll = false;
};

// Each of these options takes the next argument as its value; any other argument must be --cover,
// --list or --check-all.
const std::vector<std::string> kValueOptions = {
    "--data-dir", "--json",       "--design",       "--orientation",      "--style",   "--situation",
    "--package",  "--job-title",  "--ref-code",     "--posted-in",        "--company", "--contact-name",
    "--contact-position",         "--address",      "--greeting",         "-o"};

// Positional arguments are refused, so every input has to come through an option.
std::optional<Options> parse(int argc, char** argv, std::string& error) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--cover") options.cover = true;
        else if (arg == "--list") options.list = true;
        else if (arg == "--check-all") options.checkAll = true;
        else if (std::find(kValueOptions.begin(), kValueOptions.end(), arg) != kValueOptions.end()) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            // The value is taken as it stands, so "--greeting --list" sets the greeting to
            // "--list".
            options.values[arg] = argv[++i];
        } else {
            error = "unknown argument \"" + arg + "\"";
            return std::nullopt;
        }
    }
    // Giving neither source is allowed: the data folder is then resolved from the environment and
    // the per-user folder.
    if (options.values.count("--data-dir") && options.values.count("--json")) {
        error = "give either --data-dir or --json";
        return std::nullopt;
    }
    return options;
}

// An absent option and an empty value both give "", which is why callers test empty().
std::string value(const Options& options, const std::string& name) {
    const auto at = options.values.find(name);
    return at == options.values.end() ? std::string() : at->second;
}

// The stored career record (or the JSON Resume read into a new record).
Result<isis::Record> careerRecord(const Options& options, const foundation::TextTable& texts) {
    // The JSON file is read with a size limit and imported into a new record held only in memory,
    // so nothing stored is opened.
    if (const std::string json = value(options, "--json"); !json.empty()) {
        const auto text = foundation::ReadWholeFile(json, career::kJsonResumeReadLimit);
        if (!text) return text.error();
        auto record = career::ImportJsonResume(*text, isis::Record(1));
        if (!record) return Result<isis::Record>::failure(json + ": " + record.message());
        return record;
    }
    std::vector<std::string> args;
    // --data-dir is forwarded as a two-item argument list, next to VITABROOK_DATA and the per-user
    // folder.
    if (options.values.count("--data-dir")) args = {"--data-dir", value(options, "--data-dir")};
    const auto dataRoot = app::ResolveDataRoot(args, std::getenv("VITABROOK_DATA"), perUserDataFolder());
    isis::IsisApplication app(dataRoot);
    career::CPersonalInfoComposite composite(app, texts);
    career::CPersonalInfo* info = composite.ActiveRecord();
    // Without an active record, the first open error is reported if there is one, otherwise a
    // general message.
    if (!info)
        return Result<isis::Record>::failure(composite.OpenErrors().empty() ? "the career information cannot be opened"
                                                                            : composite.OpenErrors().front().message);
    // Returns record 0 of the active record's space.
    return info->Space().record(0);
}

// No --package (an empty word) means want-ad; an unknown word returns false, leaves kind
// untouched, and makes the caller fail with status 2.
bool packageKind(const std::string& word, compose::PackageKind& kind) {
    if (word.empty() || word == "want-ad") kind = compose::PackageKind::WantAd;
    else if (word == "one") kind = compose::PackageKind::OneCompany;
    else if (word == "many") kind = compose::PackageKind::ManyCompanies;
    else return false;
    return true;
}

// Gives the command-line spelling used in --list, --check-all and error output; Chronological and
// any value not listed fall through to "chronological".
std::string orientationWord(compose::Orientation orientation) {
    switch (orientation) {
    case compose::Orientation::Achievements: return "achievements";
    case compose::Orientation::SkillHeadings: return "skills";
    case compose::Orientation::Chronological: break;
    }
    return "chronological";
}

// Writes one line per error to standard output, each prefixed by what, so check-all output can be
// filtered by theme.
void printErrors(const std::string& what, const std::vector<Error>& errors) {
    for (const auto& error : errors)
        std::cout << what << "\terror " << error.code << " in " << error.source << ": " << error.message << "\n";
}

// A theme whose résumé or cover design is missing from designs is counted as not built and
// skipped; every other theme composes both its cover and its résumé.
int checkAll(compose::ThemeComposer& composer, const compose::IDesignSource& designs) {
    // Wall time and CPU time are measured separately so that both can be reported.
    const auto started = std::chrono::steady_clock::now();
    const std::clock_t cpuStarted = std::clock();
    std::size_t themes = 0, faulty = 0, notBuilt = 0;
    for (const auto& [design, list] : composer.Themes()) {
        for (const compose::CTheme& theme : list) {
            if (!designs.Design(theme.ResumeFilename()) || !designs.Design(theme.CoverFilename())) {
                ++notBuilt;
                continue;
            }
            ++themes;
            const std::string name = design + "\t" + orientationWord(theme.getOrientation()) + "\t" + theme.StyleSheet();
            // A theme counts once as faulty even when both its cover and its résumé fail.
            bool bad = false;
            for (bool cover : {true, false}) {
                const auto rtf = cover ? composer.GetCover(theme) : composer.getResume(theme);
                if (!rtf) {
                    std::cout << name << "\t" << rtf.message() << "\n";
                    bad = true;
                } else if (!composer.LastErrors().empty()) {
                    printErrors(name + (cover ? "\tcover" : "\trésumé"), composer.LastErrors());
                    bad = true;
                }
            }
            faulty += bad ? 1 : 0;
            composer.zapMemo();
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const double cpu = static_cast<double>(std::clock() - cpuStarted) / CLOCKS_PER_SEC;
    // Multiplying total seconds by 1000 / themes gives milliseconds per theme: 3 s over 200 themes
    // gives 3 × 5 = 15 ms. With no themes the factor is 0, which avoids dividing by zero.
    const double perTheme = themes ? 1000 / static_cast<double>(themes) : 0.0;
    std::printf("%zu themes composed, %zu with errors, %zu not built yet; %.2f s (%.3f ms per theme), CPU %.2f s "
                "(%.3f ms per theme)\n",
                themes, faulty, notBuilt, seconds, seconds * perTheme, cpu, cpu * perTheme);
    // Themes that are not built never change the exit status.
    return faulty == 0 ? 0 : 1;
}

int writeOutput(const std::string& rtf, const std::string& out) {
    const QString outPath = QString::fromStdString(out);
    // Only a .rtf output is written directly (in any letter case); any other extension goes
    // through conversion.
    if (outPath.endsWith(QLatin1String(".rtf"), Qt::CaseInsensitive)) {
        QFile file(outPath);
        if (!file.open(QIODevice::WriteOnly) || file.write(rtf.data(), static_cast<qint64>(rtf.size())) < 0)
            return fail(out + ": " + file.errorString().toStdString());
        return 0;
    }
    // The intermediate composed.rtf lives in a temporary folder that QTemporaryDir removes when it
    // is destroyed.
    QTemporaryDir dir;
    if (!dir.isValid()) return fail("no temporary folder");
    const QString composed = dir.filePath(QStringLiteral("composed.rtf"));
    QFile file(composed);
    if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString().toStdString());
    file.write(rtf.data(), static_cast<qint64>(rtf.size()));
    file.close();
    // convertDocumentFile picks the output format from the extension of outPath.
    if (const QString error = editing::convertDocumentFile(composed, outPath); !error.isEmpty())
        return fail(error.toStdString());
    return 0;
}

}  // namespace

static int runMain(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << kUsage;
        return 2;
    }
    // --help is recognised only as the first argument.
    if (std::string(argv[1]) == "--help") {
        std::cout << kUsage;
        return 0;
    }
    std::string error;
    const auto options = parse(argc, argv, error);
    if (!options) return fail(error + "\n" + kUsage, 2);

    // The text table is needed both to open the career record and by the composer.
    const auto texts = foundation::StringTable::FromResource();
    if (!texts) return fail(texts.message());
    auto stored = careerRecord(*options, *texts);
    if (!stored) return fail(stored.message());

    // The situation defaults to the one in the career record; --situation must be a whole number
    // from 0 to 6, and "3x" is refused by the *end test.
    int situation = career::JobSearchSituation(*stored);
    if (const std::string word = value(*options, "--situation"); !word.empty()) {
        char* end = nullptr;
        const long code = std::strtol(word.c_str(), &end, 10);
        if (*end || code < 0 || code > 6) return fail("--situation takes a code from 0 to 6", 2);
        situation = static_cast<int>(code);
    }
    compose::PackageKind kind;
    // The package kind is checked before any composition state is built.
    if (!packageKind(value(*options, "--package"), kind)) return fail("--package is want-ad, one or many", 2);

    foundation::MemorySettings settings;
    settings.CreateSection("Conf");
    const foundation::SystemClock clock;
    const foundation::EnglishDateFormatter dates;
    const compose::BuiltinDesigns designs;
    const compose::CStyleSheets sheets = compose::CStyleSheets::Builtin();
    // The composer is given these locals, and they are declared before it, so they are destroyed
    // after it.
    compose::ThemeComposer composer({settings, clock, dates, *texts, designs, sheets, nullptr});

    // A copy is prepared and moved into Create, which leaves stored unchanged.
    isis::Record prepared = *stored;
    career::GPersonalInfo::PrepareForComposition(prepared, settings, clock, *texts);
    // The aggregate order has to match the field order of PackageFacts; options that were not
    // given become empty strings.
    compose::PackageFacts facts{value(*options, "--job-title"),    value(*options, "--ref-code"),
                                value(*options, "--posted-in"),    value(*options, "--company"),
                                value(*options, "--contact-name"), value(*options, "--contact-position"),
                                value(*options, "--address"),      value(*options, "--greeting")};
    if (auto created = composer.Create(std::move(prepared), facts, kind, situation); !created)
        return fail(created.message());

    // --list takes precedence over --check-all and over composing a single theme; the themes it
    // prints are the ones Create offered for the situation.
    if (options->list) {
        for (const auto& [design, themes] : composer.Themes())
            for (const compose::CTheme& theme : themes)
                std::cout << design << "\t" << orientationWord(theme.getOrientation()) << "\t" << theme.StyleSheet() << "\n";
        return 0;
    }
    if (options->checkAll) return checkAll(composer, designs);

    compose::Orientation orientation;
    if (!compose::ParseOrientation(value(*options, "--orientation"), orientation))
        return fail("--orientation is chronological, achievements or skills", 2);
    const std::string out = value(*options, "-o");
    if (value(*options, "--design").empty() || value(*options, "--style").empty() || out.empty())
        return fail("--design, --style and -o are needed\n" + std::string(kUsage), 2);
    // A theme is looked up by design, orientation and style sheet together; when none matches, the
    // message names the situation and points to --list.
    const compose::CTheme* theme = composer.FindTheme(value(*options, "--design"), orientation, value(*options, "--style"));
    if (!theme)
        return fail("no theme \"" + value(*options, "--design") + "\" / " + orientationWord(orientation) + " / \"" +
                    value(*options, "--style") + "\" for situation " + std::to_string(situation) +
                    " (see vbcompose --list)");
    const auto rtf = options->cover ? composer.GetCover(*theme) : composer.getResume(*theme);
    if (!rtf) return fail(rtf.message());
    // Design errors are printed, but the exit status depends only on writing the output.
    printErrors("design", composer.LastErrors());

    // Defaults to the offscreen platform, so no display is needed; a platform the caller has set
    // is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt would read options such as "--style" as its own: it gets none.
    int qtArgc = 1;
    // qtArgc must outlive application, which it does by being declared in the same scope just
    // before it.
    QApplication application(qtArgc, argv);
    return writeOutput(*rtf, out);
}

int main(int argc, char** argv) {
    return vb::foundation::RunTool("vbcompose", [&] { return runMain(argc, argv); });
}
