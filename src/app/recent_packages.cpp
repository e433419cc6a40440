#include "app/recent_packages.h"

#include "foundation/file_system.h"
#include "foundation/gstring.h"
#include "foundation/text_util.h"

namespace vb::app {

namespace {

std::string ValueName(int index) { return "sPrj" + std::to_string(index); }

}  // namespace

bool PackageFolderCheck::Exec(const foundation::Variant& parameters) const {
    const auto* name = std::get_if<std::string>(&parameters);
    if (!name || !foundation::GFileSystem::IsValidFileName(*name)) return false;
    const std::filesystem::path folder = m_folder / *name;
    std::error_code error;
    for (const char* suffix : {".mst", ".xrf", ".ifp", "_cover.rtf", "_cv.rtf"})
        if (!std::filesystem::is_regular_file(folder / (*name + suffix), error)) return false;
    return true;
}

void RecentPackages::LoadRecentPackages() {
    m_list.Clear();
    for (int i = 1; i <= kMaxRecentPackages; ++i) {
        auto value = m_settings.ReadSetting(kMruSection, ValueName(i), std::string());
        const auto* text = std::get_if<std::string>(&value);
        if (!text) continue;
        std::string name = foundation::TrimEx(foundation::GString::CutAtNul(*text));
        if (IsValid(name)) m_list.AddTail(name);
    }
}

void RecentPackages::AddRecentPackage(std::string_view name) {
    int position = m_list.Find(name);
    if (position < 0) {
        m_list.AddHead(std::string(name));
        if (m_list.Count() > kMaxRecentPackages) m_list.removeTail();
    } else if (position > 1) {
        std::string head = m_list.GetHead();
        std::string found = m_list.Item(position);
        m_list.SetItem(1, found);
        m_list.SetItem(position, head);
    }
}

void RecentPackages::RemoveRecentPackage(std::string_view name) {
    int position = m_list.Find(name);
    if (position > 0) m_list.Remove(position);
}

void RecentPackages::SaveRecentPackages() {
    for (int i = 1; i <= kMaxRecentPackages; ++i)
        m_settings.WriteSetting(kMruSection, ValueName(i), foundation::GString::AppendNul(" "), 0);
    foundation::CStringList kept;
    for (const auto& name : m_list.Items())
        if (IsValid(name)) kept.AddTail(name);
    m_list = kept;
    int index = 0;
    for (const auto& name : m_list.Items())
        m_settings.WriteSetting(kMruSection, ValueName(++index), foundation::GString::AppendNul(name), 0);
}

}  // namespace vb::app
