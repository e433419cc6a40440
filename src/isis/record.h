// One record of a master file, held in memory: its MFN, its status and its
// directory of fields in directory order. A tag may repeat; each repetition
// is an occurrence, counted from 1 in directory order. Values are raw bytes
// (UTF-8 in files the program writes); sub-fields ("^" + code + text) live
// inside a value and are not interpreted here.
//
// Records are plain values: the master file reads them into a Record and
// writes a Record back; formats, field selection tables and record
// operations all work on this type.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vb::isis {

using Mfn = std::int32_t;  // record number, from 1; 0 is the control record
using Tag = std::int32_t;  // field tag, 1..32767 in practice

enum class RecordStatus : std::uint8_t {
    Active,
    LogicallyDeleted,  // still readable, marked deleted in its leader
    Absent,            // never written, or physically removed
};

struct Field {
    Tag tag = 0;
    std::string value;

    friend bool operator==(const Field&, const Field&) = default;
};

class Record {
public:
    Record() = default;
    explicit Record(Mfn mfn) : m_mfn(mfn) {}

    Mfn mfn() const { return m_mfn; }
    void setMfn(Mfn mfn) { m_mfn = mfn; }
    RecordStatus status() const { return m_status; }
    void setStatus(RecordStatus status) { m_status = status; }

    // The directory, in order.
    const std::vector<Field>& fields() const { return m_fields; }
    std::vector<Field>& fields() { return m_fields; }
    int fieldCount() const { return static_cast<int>(m_fields.size()); }

    // Occurrences of one tag, in directory order.
    std::vector<std::string_view> occurrences(Tag tag) const;
    int occurrenceCount(Tag tag) const;
    // Occurrence n (1-based) of a tag, or nothing.
    const std::string* occurrence(Tag tag, int n) const;

    // Appends one occurrence at the end of the directory.
    void add(Tag tag, std::string value);
    // Removes every occurrence of a tag.
    void remove(Tag tag);
    void clear() { m_fields.clear(); }

    friend bool operator==(const Record&, const Record&) = default;

private:
    Mfn m_mfn = 0;
    RecordStatus m_status = RecordStatus::Active;
    std::vector<Field> m_fields;
};

}  // namespace vb::isis
