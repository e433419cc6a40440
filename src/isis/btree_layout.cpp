#include "isis/btree_layout.h"

#include <algorithm>
#include <cstring>

namespace vb::isis::btree {

int comparePadded(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    if (common > 0)
        if (const int order = std::memcmp(a.data(), b.data(), common); order != 0) return order < 0 ? -1 : 1;
    // The rest of the longer key against the blanks that pad the shorter one.
    const bool aIsLonger = a.size() > common;
    for (const char c : aIsLonger ? a.substr(common) : b.substr(common))
        if (c != ' ') return (static_cast<unsigned char>(c) < ' ') == aIsLonger ? -1 : 1;
    return 0;
}

}  // namespace vb::isis::btree
