// Errors of the document model, the design-spec driver and the style-sheet
// loader. A design error is the core's Error carrying a number as its code
// (the object-error base plus a small n, or a run-time error number), a
// source ("Class.Operation") and a description as its message, exactly as
// designers and the support address see them.
//
// Errors found while a design spec is built are passed to an IRtfErrorReport
// (the application shows CRtfErrorDialog); errors of operations a caller asks
// for directly (loading a style sheet, reading a spec file, writing a
// document) come back as a Status.
#pragma once

#include "foundation/result.h"

#include <cstdint>
#include <string>
#include <utility>

namespace vb::document {

// The object-error base (hexadecimal 80040000) as the signed 32-bit number
// that error numbers are computed from: base + 2, base + 6, ...
inline constexpr std::int32_t kObjectErrorBase = static_cast<std::int32_t>(0x80040000u);

// Run-time error numbers the model and driver raise besides base + n.
inline constexpr std::int32_t kErrOverflow = 6;
inline constexpr std::int32_t kErrTypeMismatch = 13;
inline constexpr std::int32_t kErrFileNotFound = 53;
inline constexpr std::int32_t kErrDeviceIo = 57;
inline constexpr std::int32_t kErrFileAccess = 75;
inline constexpr std::int32_t kErrStyleSheet = 445;
inline constexpr std::int32_t kErrDuplicateKey = 457;

inline constexpr const char* kCrLf = "\r\n";

inline Error designError(std::int32_t number, std::string source, std::string description) {
    return Error{.message = std::move(description), .code = number, .source = std::move(source)};
}

// Where design errors go while a spec is built. Report is called once per
// error; it returns whether later errors should still be reported (false
// once the user chose "Don't notify me again.").
class IRtfErrorReport {
public:
    virtual ~IRtfErrorReport() = default;
    virtual bool Report(const Error& error) = 0;
};

// Stands in where nobody wants to hear about design errors.
class CRtfErrorReportNull final : public IRtfErrorReport {
public:
    bool Report(const Error&) override { return true; }
};

}  // namespace vb::document
