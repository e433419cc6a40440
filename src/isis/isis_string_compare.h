// CIsisStringCompare: orders two field occurrences by one of their
// sub-fields (or, with no code, by the whole texts), without regard to case.
// Lists of occurrences such as jobs are sorted by their date sub-field with it.
#pragma once

#include "foundation/functors.h"

#include <string_view>

namespace vb::isis {

class CIsisStringCompare final : public foundation::IStringCompare {
public:
    CIsisStringCompare() = default;
    explicit CIsisStringCompare(char subField) { Create(subField); }

    void Create(char subField) { m_subField = subField; }
    // '\0' when the whole texts are compared.
    char SubField() const { return m_subField; }
    void SetSubField(char subField) { m_subField = subField; }

    // −1, 0 or 1. A text without the sub-field compares as empty.
    int comp(std::string_view first, std::string_view second) const override;

private:
    char m_subField = '\0';
};

}  // namespace vb::isis
