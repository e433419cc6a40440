#include "career/old_version.h"

#include "career/char_sets.h"
#include "career/field_text.h"
#include "career/text_util.h"
#include "foundation/text_util.h"
#include "foundation/utf8.h"

namespace vb::career::GOldVersion {
namespace {

std::string fromCp1252(std::string_view bytes) {
    std::string text;
    for (char byte : bytes) {
        const char32_t c = unicodeOfCp1252(static_cast<unsigned char>(byte));
        foundation::AppendCodePoint(text, c == kInvalidCodePoint ? U'\uFFFD' : c);
    }
    return text;
}

// Angle brackets are parked on "¤" and "¬" while the escapes run, so they
// come through unescaped, as the previous version's dump carried them.
constexpr std::string_view kParkedLess = "\u00A4";
constexpr std::string_view kParkedGreater = "\u00AC";

std::string convertValue(std::string_view old) {
    std::string text = fromCp1252(old);
    text = foundation::ReplaceString(text, "<", kParkedLess);
    text = foundation::ReplaceString(text, ">", kParkedGreater);
    text = foundation::ReplaceString(text, "\\]", ")");
    text = foundation::ReplaceString(text, "\\[", "(");
    text = EscapeDesignChars(EscapeIsisChars(text));
    text = foundation::ReplaceString(text, kParkedLess, "<");
    return foundation::ReplaceString(text, kParkedGreater, ">");
}

}  // namespace

isis::Record ConvertOldRecord(const isis::Record& old) {
    isis::Record record(1);
    for (const auto& field : old.fields()) record.add(field.tag, convertValue(field.value));
    return record;
}

}  // namespace vb::career::GOldVersion
