#include "isis/record.h"

#include <algorithm>

namespace vb::isis {

std::vector<std::string_view> Record::occurrences(Tag tag) const {
    std::vector<std::string_view> values;
    for (const Field& field : m_fields)
        if (field.tag == tag) values.emplace_back(field.value);
    return values;
}

int Record::occurrenceCount(Tag tag) const {
    return static_cast<int>(std::count_if(m_fields.begin(), m_fields.end(),
                                          [tag](const Field& field) { return field.tag == tag; }));
}

const std::string* Record::occurrence(Tag tag, int n) const {
    for (const Field& field : m_fields)
        if (field.tag == tag && --n == 0) return &field.value;
    return nullptr;
}

void Record::add(Tag tag, std::string value) { m_fields.push_back(Field{tag, std::move(value)}); }

void Record::remove(Tag tag) {
    std::erase_if(m_fields, [tag](const Field& field) { return field.tag == tag; });
}

}  // namespace vb::isis
