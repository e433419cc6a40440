// One-method interfaces that other subsystems implement and pass around as
// function objects (a package-validity test, a font-size check, a link
// action, a comparer for sorting). Callers keep ownership of the objects
// they pass; receivers never store them beyond the call unless documented.
#pragma once

#include "foundation/variant.h"

#include <string_view>

namespace vb::foundation {

class IBooleanFunctor {
public:
    virtual ~IBooleanFunctor() = default;
    virtual bool Exec(const Variant& parameters) const = 0;
};

class ISingleFunctor {
public:
    virtual ~ISingleFunctor() = default;
    virtual double Exec(const Variant& parameters) const = 0;
};

class IVoidFunctor {
public:
    virtual ~IVoidFunctor() = default;
    virtual void Exec() = 0;
};

class IVariantFunctor {
public:
    virtual ~IVariantFunctor() = default;
    virtual Variant Exe(const Variant& value) = 0;
};

class IVariantCompare {
public:
    virtual ~IVariantCompare() = default;
    virtual int comp(const Variant& first, const Variant& second) const = 0;
};

// Negative when first sorts before second, 0 when equal, positive after.
class IStringCompare {
public:
    virtual ~IStringCompare() = default;
    virtual int comp(std::string_view first, std::string_view second) const = 0;
};

// Case-insensitive comparison of the whole texts.
class CStringCompare final : public IStringCompare {
public:
    int comp(std::string_view first, std::string_view second) const override;
};

// Compares the values of one sub-field of two sub-fielded texts without
// regard to case; with no code, the whole texts. Sorting occurrences such as
// jobs by their date sub-field uses it.
class CSubFieldCompare final : public IStringCompare {
public:
    explicit CSubFieldCompare(char code = '\0') : m_code(code) {}
    char SubField() const { return m_code; }
    void SetSubField(char code) { m_code = code; }
    int comp(std::string_view first, std::string_view second) const override;

private:
    char m_code;
};

}  // namespace vb::foundation
