#include "mail/inline_pictures.h"

#include <optional>

namespace vb::mail {
namespace {

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

std::optional<std::string> decodeBase64(std::string_view text) {
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=') break;
        if (c == ' ' || c == '\r' || c == '\n') continue;
        const int value = base64Value(c);
        if (value < 0) return std::nullopt;
        buffer = buffer << 6 | static_cast<unsigned>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    return out;
}

}  // namespace

HtmlWithPictures inlinePictures(const std::string& html, const std::string& domain) {
    constexpr std::string_view kStart = "src=\"data:";
    HtmlWithPictures result;
    std::size_t copied = 0;
    for (std::size_t at = html.find(kStart); at != std::string::npos; at = html.find(kStart, at + 1)) {
        const std::size_t valueStart = at + kStart.size();
        const std::size_t end = html.find('"', valueStart);
        if (end == std::string::npos) break;
        const std::string_view value(html.data() + valueStart, end - valueStart);
        const std::size_t marker = value.find(";base64,");
        const std::string_view type = value.substr(0, marker);
        if (marker == std::string_view::npos || type.rfind("image/", 0) != 0) continue;
        auto bytes = decodeBase64(value.substr(marker + 8));
        if (!bytes) continue;
        const std::string id = "picture" + std::to_string(result.pictures.size() + 1) + "@" + domain;
        result.pictures.push_back({id, std::string(type), std::move(*bytes)});
        result.html.append(html, copied, valueStart - copied - 5);  // up to and with src="
        result.html += "cid:" + id;
        copied = end;
    }
    result.html.append(html, copied);
    return result;
}

}  // namespace vb::mail
