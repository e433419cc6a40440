// vbadvise: a résumé-text linter for the shell. Reads a box's text on
// standard input, asks every rule of that box (the wizard's composite, but
// all rules instead of the first broken one), prints the title of each rule
// broken and every misspelled word with its suggestions.
//
//   vbadvise --box profile|honors|activities|international [--lang en_US] [--lexicon DIR]
//
// --lang names a Hunspell dictionary (default en_US); --lexicon is a folder
// searched first for it and holding the user dictionary custom.dic.
// Suggestions are looked up for the first 20 distinct misspelled words.
// Exit status: 0 when the text passes, 1 when a rule is broken, 2 on a usage
// error or input that cannot be read.
#include "foundation/tool_entry.h"
#include "advisor/g_semantic_mistakes.h"
#include "advisor/spell_mistake.h"
#include "foundation/file_read.h"
#include "foundation/text_table.h"
#include "spelling/hunspell_engine.h"
#include "spelling/lexicon_catalog.h"

#include <iostream>
#include <map>
#include <optional>
#include <string>

namespace {

using namespace vb;

// A box holds a few paragraphs; a megabyte is far beyond any of them.
constexpr std::size_t kBoxTextLimit = std::size_t{1} << 20;

constexpr std::string_view kUsage =
    "usage: vbadvise --box profile|honors|activities|international [--lang en_US] [--lexicon DIR]\n";

struct Options {
    advisor::WatchedBox box = advisor::WatchedBox::Profile;
    std::string language = "en_US";
    std::filesystem::path lexiconFolder;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
    static const std::map<std::string, advisor::WatchedBox, std::less<>> kBoxes = {
        {"profile", advisor::WatchedBox::Profile},
        {"honors", advisor::WatchedBox::Honors},
        {"activities", advisor::WatchedBox::Activities},
        {"international", advisor::WatchedBox::InternationalExposure},
    };
    Options options;
    bool haveBox = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (i + 1 >= argc) return std::nullopt;
        std::string value = argv[++i];
        if (argument == "--box") {
            auto box = kBoxes.find(value);
            if (box == kBoxes.end()) return std::nullopt;
            options.box = box->second;
            haveBox = true;
        } else if (argument == "--lang") {
            options.language = value;
        } else if (argument == "--lexicon") {
            options.lexiconFolder = value;
        } else {
            return std::nullopt;
        }
    }
    if (!haveBox) return std::nullopt;
    return options;
}

std::shared_ptr<spelling::SpellEngine> OpenEngine(const foundation::TextTable& texts, const Options& options) {
    spelling::LexiconCatalog catalog(texts, options.lexiconFolder);
    auto engine = std::make_shared<spelling::HunspellEngine>();
    std::optional<spelling::Dictionary> dictionary = catalog.DictionaryNamed(options.language);
    std::filesystem::path userDictionary = options.lexiconFolder.empty() ? std::filesystem::path() : catalog.UserDictionary();
    if (!dictionary || !engine->Open(*dictionary, userDictionary)) {
        std::cerr << "vbadvise: no " << options.language << " dictionary found; spelling is not checked\n";
    }
    return engine;
}

}  // namespace

static int runMain(int argc, char** argv) {
    std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        std::cerr << kUsage;
        return 2;
    }
    auto texts = foundation::StringTable::FromResource();
    if (!texts) {
        std::cerr << "vbadvise: " << texts.message() << '\n';
        return 2;
    }
    auto input = foundation::ReadWholeStream(stdin, "standard input", kBoxTextLimit);
    if (!input) {
        std::cerr << "vbadvise: " << input.message() << '\n';
        return 2;
    }
    const std::string text = advisor::ToCrLf(*input);

    advisor::GReporter reporters(*texts, {});
    advisor::GSemanticMistakes mistakes(reporters, *texts, advisor::LoadActionVerbs(), OpenEngine(*texts, *options));
    const advisor::ReporterPtr& none = reporters.NullReporter();
    bool passes = true;
    for (advisor::AdvisorRule kind : advisor::RulesOf(options->box)) {
        advisor::RulePtr rule = mistakes.MakeRule(kind, none, none);
        if (rule->isOk(text)) continue;
        passes = false;
        std::cout << texts->Text(advisor::AdviceText(kind) + advisor::kTitleOffset) << '\n';
        auto* spelling = dynamic_cast<advisor::CSpellMistake*>(rule.get());
        if (!spelling) continue;
        for (const std::string& word : spelling->Misspelled()) {
            std::vector<std::string> suggestions = spelling->Suggestions(word);
            std::cout << "  " << word << ": ";
            if (!spelling->HasSuggestionsLookedUp(word)) std::cout << "suggestions not looked up";
            else if (suggestions.empty()) std::cout << "no suggestions";
            for (std::size_t i = 0; i < suggestions.size(); ++i) std::cout << (i > 0 ? ", " : "") << suggestions[i];
            std::cout << '\n';
        }
    }
    return passes ? 0 : 1;
}

int main(int argc, char** argv) {
    return vb::foundation::RunTool("vbadvise", [&] { return runMain(argc, argv); });
}
