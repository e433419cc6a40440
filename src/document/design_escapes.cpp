#include "document/design_escapes.h"

namespace vb::document::GRtfSpec {

namespace {

constexpr char kOpen = '\x14';    // 20
constexpr char kClose = '\x13';   // 19
constexpr char kEquals = '\x12';  // 18

std::string mapChars(std::string_view text, char from1, char to1, char from2, char to2, char from3, char to3) {
    std::string out(text);
    for (char& c : out) {
        if (c == from1) {
            c = to1;
        } else if (c == from2) {
            c = to2;
        } else if (c == from3) {
            c = to3;
        }
    }
    return out;
}

}  // namespace

std::string EscapeDesignChars(std::string_view text) {
    return mapChars(text, '(', kOpen, ')', kClose, '=', kEquals);
}

std::string UnescapeDesignChars(std::string_view text) {
    return mapChars(text, kOpen, '(', kClose, ')', kEquals, '=');
}

}  // namespace vb::document::GRtfSpec
