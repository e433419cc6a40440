#include "foundation/functors.h"

#include "foundation/text_util.h"
#include "foundation/utf8.h"

namespace vb::foundation {

int CStringCompare::comp(std::string_view first, std::string_view second) const {
    return CompareNoCase(first, second);
}

int CSubFieldCompare::comp(std::string_view first, std::string_view second) const {
    if (m_code == '\0') return CompareNoCase(first, second);
    return CompareNoCase(GetSubField(first, m_code), GetSubField(second, m_code));
}

}  // namespace vb::foundation
