#include "app/g_app.h"

#include "app/startup_files.h"

namespace vb::app {

namespace {

const foundation::IBooleanFunctor& ChooseCheck(const foundation::IBooleanFunctor* given,
                                               std::unique_ptr<PackageFolderCheck>& fallback,
                                               const std::filesystem::path& dataRoot) {
    if (given) return *given;
    fallback = std::make_unique<PackageFolderCheck>(dataRoot / "d");
    return *fallback;
}

}  // namespace

GApp::GApp(const foundation::TextTable& texts, foundation::Settings& store, const OpenCommandLookup& openCommands,
           std::filesystem::path dataRoot, std::filesystem::path programFile,
           const foundation::IBooleanFunctor* isValidPackage)
    : m_texts(texts),
      m_openCommands(openCommands),
      m_dataRoot(std::move(dataRoot)),
      m_programFile(std::move(programFile)),
      m_settings(store),
      m_recent(m_settings, ChooseCheck(isValidPackage, m_defaultCheck, m_dataRoot)) {}

Status GApp::RunStartupSteps() {
    // The data root stands in for the program folder, which always exists.
    std::error_code ignored;
    std::filesystem::create_directories(m_dataRoot, ignored);
    LoadLocations();
    DeleteStaleCaches();
    WriteDispatchFst();  // best effort: a missing table only matters when a package is saved
    if (!EnsurePackagesFolder()) return Status::failure(m_texts.Text(kTextPackagesFolderMissing));
    LoadSettings();
    return {};
}

bool GApp::LoadSettings() {
    bool firstRun = m_settings.LoadSettings(m_openCommands);
    m_recent.LoadRecentPackages();
    return firstRun;
}

void GApp::SaveSettings() {
    m_settings.SaveSettings(m_programFile, m_dataRoot);
    m_recent.SaveRecentPackages();
}

bool GApp::EnsurePackagesFolder() const { return app::EnsurePackagesFolder(m_dataRoot); }
bool GApp::WriteDispatchFst() const { return app::WriteDispatchFst(m_dataRoot); }
void GApp::DeleteStaleCaches() const { app::DeleteStaleCaches(m_dataRoot); }

}  // namespace vb::app
