// The advisor tests' fixture: the program's string table, a help folder in
// a temporary directory, a tiny Hunspell dictionary, and an advice pane
// whose view records what it was asked to show.
#pragma once

#include "advisor/g_semantic_mistakes.h"
#include "advisor/tip_pane.h"
#include "foundation/settings.h"
#include "spelling/hunspell_engine.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vb::advisor::test {

class RecordingView final : public TipView {
public:
    void ShowTipPage(const std::string& url) override { tips.push_back(url); }
    void ShowDefaultPage(const std::string& url) override { defaults.push_back(url); }
    void Beep() override { ++beeps; }

    std::vector<std::string> tips;
    std::vector<std::string> defaults;
    int beeps = 0;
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
    foundation::MemorySettings m_settings;
    RecordingView m_view;
    std::shared_ptr<TipPane> m_pane;
    std::shared_ptr<spelling::HunspellEngine> m_engine;
    GReporter m_reporters;
    GSemanticMistakes m_mistakes;
};

}  // namespace vb::advisor::test
