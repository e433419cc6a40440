// The application's start-up state without any window: the locations of
// the edition, the settings and the recent packages, and the start-up steps
// that put files in place under the data root. GApp keeps references to the
// text table, settings store and open-command lookup it is given; they must
// outlive it. The main window (a later layer) owns the one GApp of a run.
#pragma once

#include "app/app_settings.h"
#include "app/locations.h"
#include "app/open_command.h"
#include "app/recent_packages.h"
#include "foundation/functors.h"
#include "foundation/result.h"
#include "foundation/settings.h"
#include "foundation/text_table.h"

#include <filesystem>
#include <memory>

namespace vb::app {

// "The presentation packages folder could neither be found or created. …"
inline constexpr int kTextPackagesFolderMissing = 30000;

class GApp {
public:
    // isValidPackage decides which recent names still name a package; when
    // null, PackageFolderCheck on the packages folder is used.
    GApp(const foundation::TextTable& texts, foundation::Settings& store, const OpenCommandLookup& openCommands,
         std::filesystem::path dataRoot, std::filesystem::path programFile,
         const foundation::IBooleanFunctor* isValidPackage = nullptr);

    // The start-up steps of this layer, in order: locations, stale caches,
    // dispatch.fst, packages folder, settings. Fails only when the packages
    // folder can neither be found nor created (the program must then end).
    Status RunStartupSteps();

    void LoadLocations() { m_locations.LoadLocations(m_texts, m_dataRoot); }
    // Settings, then the recent packages from the store. True on a first run.
    bool LoadSettings();
    // Settings, then the recent packages.
    void SaveSettings();

    bool EnsurePackagesFolder() const;
    bool WriteDispatchFst() const;
    void DeleteStaleCaches() const;
    std::string AssociatedOpenCommand(std::string_view extension) const {
        return m_openCommands.AssociatedOpenCommand(extension);
    }

    const std::filesystem::path& dataRoot() const { return m_dataRoot; }
    const Locations& locations() const { return m_locations; }
    AppSettings& settings() { return m_settings; }
    const AppSettings& settings() const { return m_settings; }
    RecentPackages& recentPackages() { return m_recent; }
    const RecentPackages& recentPackages() const { return m_recent; }

private:
    const foundation::TextTable& m_texts;
    const OpenCommandLookup& m_openCommands;
    std::filesystem::path m_dataRoot;
    std::filesystem::path m_programFile;
    std::unique_ptr<PackageFolderCheck> m_defaultCheck;
    Locations m_locations;
    AppSettings m_settings;
    RecentPackages m_recent;
};

}  // namespace vb::app
