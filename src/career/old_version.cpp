#include "career/old_version.h"

#include "career/char_sets.h"
#include "career/field_text.h"
#include "career/text_util.h"

namespace vb::career::GOldVersion {
namespace {

std::string fromCp1252(std::string_view bytes) {
    std::string text;
    for (char byte : bytes) {
        const char32_t c = unicodeOfCp1252(static_cast<unsigned char>(byte));
        text += encodeUtf8(c == kInvalidCodePoint ? U'\uFFFD' : c);
    }
    return text;
}

// Angle brackets are parked on "¤" and "¬" while the escapes run, so they
// come through unescaped, as the previous version's dump carried them.
constexpr std::string_view kParkedLess = "\u00A4";
constexpr std::string_view kParkedGreater = "\u00AC";

std::string convertValue(std::string_view old) {
    std::string text = fromCp1252(old);
    text = replaceAll(text, "<", kParkedLess);
    text = replaceAll(text, ">", kParkedGreater);
    text = replaceAll(text, "\\]", ")");
    text = replaceAll(text, "\\[", "(");
    text = EscapeDesignChars(EscapeIsisChars(text));
    text = replaceAll(text, kParkedLess, "<");
    return replaceAll(text, kParkedGreater, ">");
}

}  // namespace

isis::Record ConvertOldRecord(const isis::Record& old) {
    isis::Record record(1);
    for (const auto& field : old.fields()) record.add(field.tag, convertValue(field.value));
    return record;
}

}  // namespace vb::career::GOldVersion
