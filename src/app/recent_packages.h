// The recently used presentation packages, most recent first, at most
// four, kept in section "Mru" as values "sPrj1" … "sPrj4" (each text stored
// with a NUL appended). Names are matched as patterns (? * # [list]
// [!list], case-sensitive), so a name holding "#" or "[" may not find itself.
// Which names still name a valid package is decided by a function object
// given by the caller (the package subsystem's test, or PackageFolderCheck).
#pragma once

#include "app/app_settings.h"
#include "foundation/cstring_list.h"
#include "foundation/functors.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace vb::app {

inline constexpr int kMaxRecentPackages = 4;

// A name is a valid package when it is a usable folder name and folder
// d/<name>/ of the data root holds <name>.mst, .xrf, .ifp, _cover.rtf and _cv.rtf.
class PackageFolderCheck final : public foundation::IBooleanFunctor {
public:
    explicit PackageFolderCheck(std::filesystem::path packagesFolder) : m_folder(std::move(packagesFolder)) {}
    // parameters: the package name as text.
    bool Exec(const foundation::Variant& parameters) const override;

private:
    std::filesystem::path m_folder;
};

class RecentPackages {
public:
    RecentPackages(AppSettings& settings, const foundation::IBooleanFunctor& isValidPackage)
        : m_settings(settings), m_isValid(isValidPackage) {}

    // Rebuilds the list from the store, dropping blank and stale entries.
    void LoadRecentPackages();
    // Not in the list: the name goes first and a fifth entry is dropped.
    // In the list at position k: it changes places with the first entry.
    void AddRecentPackage(std::string_view name);
    // Removes the first entry matching the name; nothing when none does.
    void RemoveRecentPackage(std::string_view name);
    // Blanks all four values, drops stale entries, writes the rest in order.
    void SaveRecentPackages();

    const foundation::CStringList& List() const { return m_list; }

private:
    bool IsValid(const std::string& name) const { return m_isValid.Exec(foundation::Variant(name)); }

    AppSettings& m_settings;
    const foundation::IBooleanFunctor& m_isValid;
    foundation::CStringList m_list;
};

}  // namespace vb::app
