#include "isis/isis_string_compare.h"

#include "isis/record_text.h"

#include <cctype>

namespace vb::isis {

namespace {

int compareIgnoringCase(std::string_view a, std::string_view b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        int x = std::tolower(static_cast<unsigned char>(a[i])), y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

}  // namespace

int CIsisStringCompare::comp(std::string_view first, std::string_view second) const {
    if (m_subField == '\0') return compareIgnoringCase(first, second);
    return compareIgnoringCase(subFieldOf(first, m_subField).value_or(""), subFieldOf(second, m_subField).value_or(""));
}

}  // namespace vb::isis
