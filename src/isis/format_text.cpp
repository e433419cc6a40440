#include "isis/format_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace vb::isis::format {
namespace {

constexpr int kMaxPrintedWidth = 1000;

std::array<char, 256> makeUpperTable() {
    std::array<char, 256> table{};
    for (int i = 0; i < 256; ++i) table[i] = static_cast<char>(i);
    for (int c = 'a'; c <= 'z'; ++c) table[c] = static_cast<char>(c - 'a' + 'A');
    constexpr std::string_view kCp437From80 = "CUEAAAACEEEIIIAAEEEOOOUUYOU";  // 0x80..0x9A
    constexpr std::string_view kCp437FromA0 = "AIOUNN";                       // 0xA0..0xA5
    for (std::size_t i = 0; i < kCp437From80.size(); ++i) table[0x80 + i] = kCp437From80[i];
    for (std::size_t i = 0; i < kCp437FromA0.size(); ++i) table[0xA0 + i] = kCp437FromA0[i];
    return table;
}

const std::array<char, 256> kUpper = makeUpperTable();

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the number that starts at text[at] (sign, digits, fraction,
// exponent), or 0 when no number starts there.
std::size_t numberLength(std::string_view text, std::size_t at) {
    std::size_t i = at;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    const std::size_t digitsStart = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    bool digits = i > digitsStart;
    if (i < text.size() && text[i] == '.' && i + 1 < text.size() && isDigit(text[i + 1])) {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i;
        digits = true;
    }
    if (!digits) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t e = i + 1;
        if (e < text.size() && (text[e] == '-' || text[e] == '+')) ++e;
        if (e < text.size() && isDigit(text[e])) {
            while (e < text.size() && isDigit(text[e])) ++e;
            i = e;
        }
    }
    return i - at;
}

double parse(std::string_view number) { return std::strtod(std::string(number).c_str(), nullptr); }

}  // namespace

char isisUpper(char c) { return kUpper[static_cast<unsigned char>(c)]; }

void isisUpperInPlace(std::string& text) {
    for (char& c : text) c = isisUpper(c);
}

namespace {

void appendHeading(std::string_view value, std::string& out, bool convertDelimiters) {
    std::size_t i = 0;
    while (i < value.size()) {
        const char c = value[i];
        if (c == '^' && convertDelimiters) {
            if (i + 1 < value.size() && i > 0) {
                const char code = static_cast<char>(std::tolower(static_cast<unsigned char>(value[i + 1])));
                out += code == 'a' ? "; " : (code >= 'b' && code <= 'i') ? ", " : ". ";
            }
            i += 2;
            continue;
        }
        if (c == '<') {
            const std::size_t close = value.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view inner = value.substr(i + 1, close - i - 1);
                out += inner.substr(0, inner.find('='));
                i = close + 1;
                continue;
            }
            ++i;
            continue;
        }
        if (c != '>') out += c;
        ++i;
    }
}

}  // namespace

void appendHeadingText(std::string_view value, std::string& out) { appendHeading(value, out, true); }

void appendHeadingMarkup(std::string_view literal, std::string& out) { appendHeading(literal, out, false); }

void appendDataEnding(std::string& out) {
    if (out.empty() || std::string_view(".,;:!?").find(out.back()) == std::string_view::npos) out += '.';
    out += "  ";
}

double firstNumber(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (std::size_t length = numberLength(text, i)) return parse(text.substr(i, length));
    }
    return 0;
}

std::vector<double> allNumbers(std::string_view text) {
    std::vector<double> numbers;
    std::size_t i = 0;
    while (i < text.size()) {
        if (std::size_t length = numberLength(text, i)) {
            numbers.push_back(parse(text.substr(i, length)));
            i += length;
        } else {
            ++i;
        }
    }
    return numbers;
}

std::string formatNumber(double value, int width, int decimals, bool hasWidth, bool hasDecimals) {
    width = std::clamp(width, 0, kMaxPrintedWidth);
    decimals = std::clamp(decimals, 0, kMaxPrintedWidth);
    // The reference prints numbers in single precision: f(3.14159/9) shows
    // the float's digits from the eighth on.
    const double printed = static_cast<float>(value);
    std::vector<char> buffer(2 * kMaxPrintedWidth + 400);
    if (!hasWidth) std::snprintf(buffer.data(), buffer.size(), "%.10E", printed);
    else if (!hasDecimals) std::snprintf(buffer.data(), buffer.size(), "% .*E", std::max(width - 6, 0), printed);
    else std::snprintf(buffer.data(), buffer.size(), "%*.*f", width, decimals, printed);
    return std::string(buffer.data());
}

}  // namespace vb::isis::format
