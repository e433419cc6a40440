// Stand-ins for the collaborators of the start-up code in the app tests.
#pragma once

#include "app/open_command.h"
#include "foundation/functors.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace vb::app::testing {

// Open commands from a fixed table; remembers which extensions were asked for.
class TableOpenCommands final : public OpenCommandLookup {
public:
    explicit TableOpenCommands(std::map<std::string, std::string> commands = {}) : m_commands(std::move(commands)) {}
    std::string AssociatedOpenCommand(std::string_view extension) const override {
        m_asked.emplace_back(extension);
        auto found = m_commands.find(std::string(extension));
        return found == m_commands.end() ? std::string() : found->second;
    }
    const std::vector<std::string>& Asked() const { return m_asked; }

private:
    std::map<std::string, std::string> m_commands;
    mutable std::vector<std::string> m_asked;
};

// Packages that exist: the names in the set.
class KnownPackages final : public foundation::IBooleanFunctor {
public:
    explicit KnownPackages(std::set<std::string> names) : m_names(std::move(names)) {}
    bool Exec(const foundation::Variant& parameters) const override {
        const auto* name = std::get_if<std::string>(&parameters);
        return name && m_names.count(*name) > 0;
    }
    void Forget(const std::string& name) { m_names.erase(name); }

private:
    std::set<std::string> m_names;
};

}  // namespace vb::app::testing
