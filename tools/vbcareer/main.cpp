// vbcareer — the career information pipeline without a window: the
// prepared copy, the report, and JSON Resume import and export, all on the
// career record of a data folder. The sort settings are the defaults.
#include "foundation/tool_entry.h"
#include "app/data_root.h"
#include "career/career_report.h"
#include "career/g_personal_info.h"
#include "career/json_resume.h"
#include "career/personal_info.h"
#include "document/rtf_error.h"
#include "foundation/clock.h"
#include "foundation/file_read.h"
#include "foundation/settings.h"
#include "foundation/text_table.h"
#include "isis/isis_application.h"
#include "isis/record_text.h"
#include "isis/store_commit.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace vb;

constexpr const char* kUsage =
    "usage: vbcareer COMMAND [--data-dir DIR] [ARGUMENTS]\n"
    "  vbcareer prepare       print the prepared copy of the career record (dump form)\n"
    "  vbcareer report        print the career information report (RTF); design errors\n"
    "                         are listed on standard error and the exit status is 1\n"
    "  vbcareer export-json   print the career information as a JSON Resume document\n"
    "  vbcareer import-json FILE\n"
    "                         replace the career information with a JSON Resume document\n"
    "DIR is the data folder; without --data-dir, $VITABROOK_DATA, else\n"
    "~/.local/share/Quenmark/Vitabrook.\n";

int fail(const std::string& message) {
    std::cerr << "vbcareer: " << message << "\n";
    return 1;
}

fs::path perUserDataFolder() {
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome)
        return fs::path(dataHome) / "Quenmark/Vitabrook";
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / ".local/share/Quenmark/Vitabrook";
}

// The arguments that are not the data-folder option.
std::vector<std::string> operands(const std::vector<std::string>& args) {
    std::vector<std::string> result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--data-dir") {
            ++i;
            continue;
        }
        if (args[i].rfind("--data-dir=", 0) == 0) continue;
        result.push_back(args[i]);
    }
    return result;
}

// Collects the design errors of the report; a report with errors is printed
// all the same, and the command then fails with their messages.
class CollectedDesignErrors final : public document::IRtfErrorReport {
public:
    bool Report(const Error& error) override {
        m_errors.push_back(error);
        return true;
    }
    const std::vector<Error>& errors() const { return m_errors; }

private:
    std::vector<Error> m_errors;
};

bool isCommand(const std::string& command) {
    return command == "prepare" || command == "report" || command == "export-json" || command == "import-json";
}

int run(const std::string& command, const std::vector<std::string>& args, const fs::path& dataRoot) {
    const auto rest = operands(args);
    if (command == "import-json" && rest.size() != 1) return fail("import-json needs one FILE");
    if (command != "import-json" && !rest.empty()) return fail(command + " takes no FILE");

    const auto texts = foundation::StringTable::FromResource();
    if (!texts) return fail(texts.message());
    foundation::MemorySettings settings;
    const foundation::SystemClock clock;
    isis::IsisApplication app(dataRoot);
    career::CPersonalInfoComposite composite(app, *texts);
    career::CPersonalInfo* info = composite.ActiveRecord();
    if (!info) return fail(composite.OpenErrors().empty() ? "the career information cannot be opened"
                                                          : composite.OpenErrors().front().message);

    if (command == "prepare") {
        isis::Record copy = info->Space().record(0);
        career::GPersonalInfo::PrepareForComposition(copy, settings, clock, *texts);
        std::cout << isis::recordDumpText(copy);
    } else if (command == "report") {
        CollectedDesignErrors designErrors;
        const career::CareerReport report(settings, clock, *texts, &designErrors);
        info->SetReportBuilder([&report](const isis::Record& stored) { return report.Build(stored); });
        const auto rtf = info->Report();
        if (!rtf) return fail(rtf.message());
        std::cout << *rtf;
        for (const Error& error : designErrors.errors()) {
            std::cerr << "vbcareer: design error " << error.code << " in " << error.source << ": "
                      << error.message << "\n";
        }
        if (!designErrors.errors().empty()) return 1;
    } else if (command == "export-json") {
        std::cout << career::ExportJsonResume(info->Space().record(0));
    } else {
        const auto json = foundation::ReadWholeFile(rest[0], career::kJsonResumeReadLimit);
        if (!json) return fail(json.message());
        // Read, changed and stored as one change: an import running meanwhile is not undone.
        auto writer = isis::StoreWriteLock::acquire(
            app.fileSystem(), app.resolve(career::CPersonalInfo::MasterFileName(info->RecordType())));
        if (!writer) return fail(writer.message());
        if (auto reloaded = info->Reload(); !reloaded) return fail(reloaded.message());
        auto imported = career::ImportJsonResume(*json, info->Space().record(0));
        if (!imported) return fail(rest[0] + ": " + imported.message());
        if (auto put = info->Space().put(0, std::move(*imported)); !put) return fail(put.message());
        if (auto saved = info->Save(); !saved) return fail("the career information cannot be saved: " + saved.message());
    }
    return 0;
}

}  // namespace

static int runMain(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
        (argc < 2 ? std::cerr : std::cout) << kUsage;
        return argc < 2 ? 2 : 0;
    }
    const std::string command = argv[1];
    if (!isCommand(command)) {
        std::cerr << "vbcareer: unknown command \"" << command << "\"\n" << kUsage;
        return 2;
    }
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (const auto option = app::DataDirOption(args); option && option->empty())
        return fail("--data-dir needs a folder");
    const auto dataRoot = app::ResolveDataRoot(args, std::getenv("VITABROOK_DATA"), perUserDataFolder());
    return run(command, args, dataRoot);
}

int main(int argc, char** argv) {
    return vb::foundation::RunTool("vbcareer", [&] { return runMain(argc, argv); });
}
