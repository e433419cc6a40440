// The advisor tests' fixture: the program's string table, a help folder in
// a temporary directory, a tiny Hunspell dictionary, and an advice pane
// that records what the reporters asked it to show.
#pragma once

#include "advisor/g_semantic_mistakes.h"
#include "spelling/hunspell_engine.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vb::advisor::test {

class RecordingPane final : public AdviceWindow {
public:
    void showTip(const std::string& url) override { tips.push_back(url); }
    void restoreDefaultTip(const std::string& url) override { defaults.push_back(url); }
    void notifyMe(IReportSemanticMistake& reporter) override {
        reporters.insert(&reporter);
        reporter.SetKeepReporting(warn);
    }
    void forget(IReportSemanticMistake& reporter) override { reporters.erase(&reporter); }
    // What the help window does when its "warn me" box is clicked.
    void SetWarn(bool on) {
        warn = on;
        for (IReportSemanticMistake* reporter : reporters) reporter->SetKeepReporting(on);
    }

    std::vector<std::string> tips;
    std::vector<std::string> defaults;
    std::set<IReportSemanticMistake*> reporters;
    bool warn = true;
};

class AdvisorTest : public ::testing::Test {
protected:
    AdvisorTest();

    // The content of the page a file URL names.
    std::string PageAt(const std::string& url) const;
    // The text of the last tip page shown.
    std::string LastTip() const;
    // The title text a rule's page carries (text n + 1000).
    std::string Title(int n) const { return m_texts.Text(n + 1000); }
    std::filesystem::path HelpFolder() const { return m_dir / "help"; }

    vb::test::TempDir m_dir;
    foundation::StringTable m_texts;
    std::shared_ptr<RecordingPane> m_pane;
    std::shared_ptr<spelling::HunspellEngine> m_engine;
    GReporter m_reporters;
    GSemanticMistakes m_mistakes;
};

}  // namespace vb::advisor::test
