#include "mail/mime_message.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <ctime>

namespace vb::mail {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::size_t kLineLimit = 76;  // encoded lines, without CR LF

bool hasControlCharacter(const std::string& text) {
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) return true;
    }
    return false;
}

bool isAscii(const std::string& text) {
    for (unsigned char c : text) {
        if (c >= 0x80) return false;
    }
    return true;
}

std::string base64(const std::string& bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8 | (unsigned char)bytes[i + 2];
        for (int shift : {18, 12, 6, 0}) out += kDigits[(v >> shift) & 63];
    }
    if (i < bytes.size()) {
        unsigned v = (unsigned char)bytes[i] << 16;
        if (i + 1 < bytes.size()) v |= (unsigned char)bytes[i + 1] << 8;
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// The longest prefix of at most maxBytes that does not cut a UTF-8 sequence.
std::size_t utf8Prefix(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text.size();
    std::size_t end = maxBytes;
    while (end > 0 && ((unsigned char)text[end] & 0xC0) == 0x80) --end;
    return end == 0 ? maxBytes : end;
}

// A display name as a quoted string or as encoded words.
std::string displayName(const std::string& name, std::size_t used) {
    if (!isAscii(name)) return encodeHeaderWords(name, used);
    std::string quoted = "\"";
    for (char c : name) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

std::string mailboxHeader(const std::string& field, const Mailbox& box) {
    std::string line = field + ": ";
    if (!box.name.empty()) line += displayName(box.name, line.size()) + " ";
    return line + "<" + box.address + ">" + std::string(kCrLf);
}

// RFC 2231 value: UTF-8'' and percent-escapes of everything but plain characters.
std::string extendedParameter(const std::string& utf8) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "UTF-8''";
    for (unsigned char c : utf8) {
        if (std::isalnum(c) || c == '.' || c == '-' || c == '_') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string quotedParameter(const std::string& value) {
    std::string out = "\"";
    for (char c : value) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

std::string textPart(const std::string& subtype, const std::string& text) {
    return "Content-Type: text/" + subtype + "; charset=utf-8\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n" +
           quotedPrintable(text);
}

std::string pictureParts(const MailMessage& message, const std::string& boundary) {
    std::string out;
    for (const InlinePicture& picture : message.pictures) {
        out += "--" + boundary + std::string(kCrLf);
        out += "Content-Type: " + picture.mimeType + "\r\nContent-Transfer-Encoding: base64\r\n";
        out += "Content-ID: <" + picture.contentId + ">\r\nContent-Disposition: inline\r\n\r\n";
        out += base64Lines(picture.bytes);
    }
    return out;
}

std::string attachmentPart(const Attachment& attachment) {
    const bool plainName = isAscii(attachment.fileName);
    const std::string name = plainName ? quotedParameter(attachment.fileName)
                                       : "\"" + encodeHeaderWords(attachment.fileName, 0) + "\"";
    // Readers that know RFC 2231 take filename*, older ones the encoded words of name.
    const std::string filename = plainName ? "filename=" + quotedParameter(attachment.fileName)
                                           : "filename*=" + extendedParameter(attachment.fileName);
    return "Content-Type: " + attachment.mimeType + ";\r\n name=" + name +
           "\r\nContent-Transfer-Encoding: base64\r\nContent-Disposition: attachment;\r\n " + filename + "\r\n\r\n" +
           base64Lines(attachment.bytes);
}

// subtype may carry parameters ("related; type=\"text/html\"").
std::string multipart(const std::string& subtype, const std::string& boundary, const std::vector<std::string>& parts,
                      const std::string& extraParts = {}) {
    std::string out = "Content-Type: multipart/" + subtype + ";\r\n boundary=\"" + boundary + "\"\r\n\r\n";
    for (const std::string& part : parts) out += "--" + boundary + std::string(kCrLf) + part;
    out += extraParts;
    return out + "--" + boundary + "--\r\n";
}

std::string domainOf(const std::string& address) {
    const auto at = address.rfind('@');
    return at == std::string::npos ? "localhost" : address.substr(at + 1);
}

}  // namespace

bool isUsableAddress(const std::string& address) {
    const auto at = address.find('@');
    if (at == std::string::npos || at == 0 || at + 1 >= address.size()) return false;
    if (address.find('@', at + 1) != std::string::npos) return false;
    if (hasControlCharacter(address)) return false;
    return address.find_first_of(" <>,;\"()[]\\") == std::string::npos;
}

std::string encodeHeaderWords(const std::string& utf8, std::size_t firstLineUsed) {
    if (isAscii(utf8) && !hasControlCharacter(utf8)) return utf8;
    constexpr std::string_view kOpen = "=?UTF-8?B?", kClose = "?=";
    // An encoded word is at most 75 characters; the first also shares its line.
    constexpr std::size_t kWordBytes = (75 - kOpen.size() - kClose.size()) / 4 * 3;
    std::string out;
    std::string_view rest = utf8;
    std::size_t room = firstLineUsed + 75 > 78 ? (78 - std::min<std::size_t>(firstLineUsed, 66) - 12) / 4 * 3 : kWordBytes;
    while (!rest.empty()) {
        const std::size_t take = utf8Prefix(rest, room);
        if (!out.empty()) out += "\r\n ";
        out += std::string(kOpen) + base64(std::string(rest.substr(0, take))) + std::string(kClose);
        rest.remove_prefix(take);
        room = kWordBytes;
    }
    return out;
}

std::string base64Lines(const std::string& bytes) {
    const std::string encoded = base64(bytes);
    std::string out;
    for (std::size_t i = 0; i < encoded.size(); i += kLineLimit) {
        out += encoded.substr(i, kLineLimit);
        out += kCrLf;
    }
    return out;
}

std::string quotedPrintable(const std::string& utf8) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    std::size_t lineStart = 0;
    while (lineStart <= utf8.size()) {
        std::size_t lineEnd = utf8.find('\n', lineStart);
        const bool last = lineEnd == std::string::npos;
        if (last) lineEnd = utf8.size();
        std::string_view line(utf8.data() + lineStart, lineEnd - lineStart);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::size_t column = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const unsigned char c = line[i];
            const bool trailingBlank = (c == ' ' || c == '\t') && i + 1 == line.size();
            std::string piece;
            if ((c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !trailingBlank)) {
                piece = static_cast<char>(c);
            } else {
                piece = {'=', kHex[c >> 4], kHex[c & 15]};
            }
            if (column + piece.size() > kLineLimit - 1) {  // room for the soft break "="
                out += "=\r\n";
                column = 0;
            }
            out += piece;
            column += piece.size();
        }
        if (last) break;
        out += kCrLf;
        lineStart = lineEnd + 1;
    }
    return out + std::string(kCrLf);
}

std::string rfc5322Date(std::chrono::system_clock::time_point date) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(date);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    static constexpr std::array<const char*, 7> kDays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d +0000", kDays[utc.tm_wday], utc.tm_mday,
                  kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

Result<std::string> buildMime(const MailMessage& message, std::chrono::system_clock::time_point date,
                              const std::string& uniqueToken) {
    if (!isUsableAddress(message.from.address) || hasControlCharacter(message.from.name)) {
        return Error{"The sender's address cannot be used.", static_cast<int>(MimeError::BadSender)};
    }
    if (!isUsableAddress(message.to.address) || hasControlCharacter(message.to.name)) {
        return Error{"The recipient's address cannot be used.", static_cast<int>(MimeError::BadRecipient)};
    }
    if (hasControlCharacter(message.subject)) {
        return Error{"The subject cannot hold line breaks.", static_cast<int>(MimeError::BadSubject)};
    }

    std::string out = "Date: " + rfc5322Date(date) + "\r\n";
    out += mailboxHeader("From", message.from);
    out += mailboxHeader("To", message.to);
    out += "Subject: " + encodeHeaderWords(message.subject, 9) + "\r\n";
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(date.time_since_epoch()).count();
    out += "Message-ID: <" + std::to_string(seconds) + "." + uniqueToken + "@" + domainOf(message.from.address) + ">\r\n";
    out += "MIME-Version: 1.0\r\n";

    const std::string boundary = "=_vb_" + uniqueToken + "_";
    std::string body = textPart("plain", message.textBody);
    if (!message.htmlBody.empty()) {
        std::string html = textPart("html", message.htmlBody);
        if (!message.pictures.empty()) {
            html = multipart("related; type=\"text/html\"", boundary + "r", {html}, pictureParts(message, boundary + "r"));
        }
        body = multipart("alternative", boundary + "a", {body, html});
    }
    if (!message.attachments.empty()) {
        std::vector<std::string> parts{body};
        for (const Attachment& attachment : message.attachments) parts.push_back(attachmentPart(attachment));
        body = multipart("mixed", boundary + "m", parts);
    }
    return out + body;
}

}  // namespace vb::mail
