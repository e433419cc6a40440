// A text with access to its ISIS sub-fields: "^", one code character, and
// the value up to the next "^". Text before the first "^" belongs to no
// sub-field. Codes compare with exact case.
#pragma once

#include "foundation/cstring_list.h"

#include <string>
#include <string_view>

namespace vb::foundation {

enum class CompareMode { Binary, Text };

class CString {
public:
    CString() = default;
    CString(std::string text) : m_text(std::move(text)) {}  // NOLINT: a CString is its text

    const std::string& Text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }

    // One code: that sub-field's value; several: their values in the given order, joined.
    std::string SubField(std::string_view codes) const;
    // Replaces every "^" + code + value in place, or appends "^" + code + value.
    void SetSubField(char code, std::string_view value);
    void RemoveSubField(char code);

    // The codes in order of appearance.
    std::string GetDelims() const;
    // The values keyed by their codes (a repeated code keeps its first value);
    // empty unless IsisFormated.
    CStringList GetSubFields() const;
    // Rebuilds the text from its sub-fields sorted by value, ignoring case;
    // text before the first "^" and repeated codes are dropped.
    void SortSubFields(bool ascending = true);

    bool IsisFormated() const;
    bool AllSubFieldsEmpty() const;

    // Occurrences of substring, overlapping ones counted; Text mode ignores case.
    int Occs(std::string_view substring, CompareMode mode = CompareMode::Binary) const;

    // One-character (or empty) separator: split at each one, then drop one
    // empty item at the head and one at the tail. Longer separators split at
    // every whole occurrence. An empty text gives an empty list.
    CStringList Parse(std::string_view separator) const;

private:
    // Calls visit(codePosition, valueStart, valueEnd) for each sub-field.
    template <class Visit>
    void ForEachSubField(Visit visit) const;

    std::string m_text;
};

}  // namespace vb::foundation
