#include "advisor_test_support.h"

#include "foundation/file_system.h"

namespace vb::advisor::test {

namespace {

std::shared_ptr<spelling::HunspellEngine> SmallEngine(const std::filesystem::path& folder) {
    spelling::Dictionary dictionary{folder / "small.aff", folder / "small.dic"};
    vb::test::writeFile(dictionary.affixFile, "SET UTF-8\nTRY esianrtolcdugmphbyfvkwESIANRTOLCDUGMPHBYFVKW\n");
    vb::test::writeFile(dictionary.wordFile,
                        "14\nmanage\nmanaged\nteam\nteams\nthe\nproject\nreceive\nsales\nand\nof\nled\nin\nfor\nwith\n");
    auto engine = std::make_shared<spelling::HunspellEngine>();
    engine->Open(dictionary, folder / "custom.dic");
    return engine;
}

}  // namespace

AdvisorTest::AdvisorTest()
    : m_texts(foundation::StringTable::FromResource().value()),
      m_pane(std::make_shared<RecordingPane>()),
      m_engine(SmallEngine(m_dir.path())),
      m_reporters(m_texts, HelpFolder()),
      m_mistakes(m_reporters, m_texts, LoadActionVerbs(), m_engine) {}

std::string AdvisorTest::PageAt(const std::string& url) const {
    return vb::test::readFile(foundation::GFileSystem::FromFileUrl(url));
}

std::string AdvisorTest::LastTip() const {
    if (m_pane->tips.empty()) return {};
    return PageAt(m_pane->tips.back());
}

}  // namespace vb::advisor::test
