// CLabels: every label sheet type of the label database, in record order,
// and the one the user chose. It keeps the database open for the run so a
// new type is appended where the others are. When the database cannot be
// opened it holds no types and Current() is nothing.
#pragma once

#include "foundation/result.h"
#include "foundation/text_table.h"
#include "isis/isis_application.h"
#include "printing/label.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vb::printing {

class CLabels {
public:
    // Opens the database `path` (relative to the engine's folder, without
    // extension) and loads records 1 up to the last; a record that cannot be
    // read is left out. The first type becomes current.
    Status Create(isis::IsisApplication& app, const std::filesystem::path& path);

    int Count() const { return static_cast<int>(m_types.size()); }
    // 1-based position of the chosen type (1 after loading, 0 when empty).
    int CurrentIndex() const { return m_current; }
    // The chosen type; nothing when none is chosen.
    const CLabel* Current() const;
    // Ignored unless 1 <= position <= Count().
    void SetCurrentLabel(int position);
    // The type at a 1-based position, and its record number.
    const CLabel& Item(int position) const { return m_types.at(position - 1).label; }
    isis::Mfn RecordNumber(int position) const { return m_types.at(position - 1).mfn; }
    // Position of the first type of that name; 0 when there is none.
    int FindByName(const std::string& name) const;

    // The chooser's lines, in order: "Laser (name)" or "Inkjet (name)".
    std::vector<std::string> ListLines(const foundation::TextTable& texts) const;

    // Runs the new-type dialog; a type it accepts is appended to the
    // database, added last, made current and reported. False when the
    // dialog was cancelled or the type could not be written.
    bool NewLabel(const std::function<std::optional<CLabel>()>& dialog);

    // Called after a type was added.
    void OnCreateNewUserLabel(std::function<void(CLabels&)> listener) { m_onCreate = std::move(listener); }

private:
    struct Entry {
        isis::Mfn mfn;
        CLabel label;
    };
    std::optional<isis::Space> m_space;
    std::vector<Entry> m_types;
    int m_current = 0;
    std::function<void(CLabels&)> m_onCreate;
};

}  // namespace vb::printing
