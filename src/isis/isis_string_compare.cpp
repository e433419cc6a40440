#include "isis/isis_string_compare.h"

#include "foundation/cstring.h"
#include "foundation/utf8.h"

namespace vb::isis {

int CIsisStringCompare::comp(std::string_view first, std::string_view second) const {
    int order = 0;
    if (m_subField == '\0') {
        order = foundation::CompareNoCase(first, second);
    } else {
        const std::string code(1, m_subField);
        order = foundation::CompareNoCase(foundation::CString(std::string(first)).SubField(code),
                                          foundation::CString(std::string(second)).SubField(code));
    }
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

}  // namespace vb::isis
