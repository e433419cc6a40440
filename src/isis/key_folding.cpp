#include "isis/key_folding.h"

#include <array>

#include "foundation/utf8.h"
#include "isis/btree_layout.h"
#include "isis/fst_characters.h"

namespace vb::isis {

namespace {

// Base capitals of U+00C0..U+00FF; '*' marks the letters that become two.
constexpr std::string_view kLatin1 = "AAAAAA*CEEEEIIIIDNOOOOO\xD7OUUUUY**AAAAAA*CEEEEIIIIDNOOOOO\xF7OUUUUY*Y";
// Base capitals of U+0100..U+017F; '*' as above (IJ, OE).
constexpr std::string_view kLatinExtendedA =
    "AAAAAACCCCCCCCDDDDEEEEEEEEEEGGGGGGGGHHHHIIIIIIIIII**JJKKKLLLLLLLLLLNNNNNNNNNOOOOOO**RRRRRRSSSSSSSSTTTTTTUUUUUUUU"
    "UUUUWWYYYZZZZZZS";

std::string_view twoLetters(char32_t c) {
    switch (c) {
        case 0xC6: case 0xE6: return "AE";
        case 0xDE: case 0xFE: return "TH";
        case 0xDF: return "SS";
        case 0x132: case 0x133: return "IJ";
        case 0x152: case 0x153: return "OE";
        default: return {};
    }
}

char32_t foldGreek(char32_t c) {
    switch (c) {
        case 0x386: case 0x3AC: return 0x391;
        case 0x388: case 0x3AD: return 0x395;
        case 0x389: case 0x3AE: return 0x397;
        case 0x38A: case 0x390: case 0x3AA: case 0x3AF: case 0x3CA: return 0x399;
        case 0x38C: case 0x3CC: return 0x39F;
        case 0x38E: case 0x3AB: case 0x3B0: case 0x3CB: case 0x3CD: return 0x3A5;
        case 0x38F: case 0x3CE: return 0x3A9;
        case 0x3C2: return 0x3A3;
        default: return c >= 0x3B1 && c <= 0x3C9 ? c - 0x20 : c;
    }
}

char32_t foldCyrillic(char32_t c) {
    if (c == 0x401 || c == 0x451) return 0x415;  // Ё is written Е as often as not
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    return c;
}

// Appends the folded form of one code point (nothing for combining marks).
void appendFolded(std::string& out, char32_t c) {
    if (c >= 0xFF01 && c <= 0xFF5E) c -= 0xFEE0;  // full-width forms are the ASCII signs
    if (c < 0x80) {
        out += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        return;
    }
    if (c >= 0x300 && c <= 0x36F) return;
    char32_t base = c;
    if (c >= 0xC0 && c <= 0x17F) {
        if (std::string_view pair = twoLetters(c); !pair.empty()) {
            out += pair;
            return;
        }
        const char letter = c <= 0xFF ? kLatin1[c - 0xC0] : kLatinExtendedA[c - 0x100];
        base = static_cast<unsigned char>(letter);
    } else if (c >= 0x370 && c <= 0x3FF) {
        base = foldGreek(c);
    } else if (c >= 0x400 && c <= 0x45F) {
        base = foldCyrillic(c);
    }
    foundation::AppendCodePoint(out, base);
}

// Characters that end a keyword: the separators of free-text queries,
// other blanks and controls, typographic quotes and dashes, and "%" (which
// field selection formats use to start a new occurrence).
constexpr bool isDelimiter(char32_t c) {
    if (c >= 0xFF01 && c <= 0xFF5E) c -= 0xFEE0;
    if (c < 0x20 || c == 0x7F) return true;
    switch (c) {
        case ' ': case ',': case ';': case '.': case ':': case '*': case '+': case '(': case ')': case '[':
        case ']': case '{': case '}': case '<': case '>': case '/': case '\\': case '~': case '_': case '#':
        case '|': case '=': case '"': case '\'': case '?': case '!': case '%':
        case 0xA0: case 0xA1: case 0xAB: case 0xAC: case 0xB7: case 0xBB: case 0xBF:
        case 0x2013: case 0x2014: case 0x2026: case 0x2028: case 0x2029: case 0x202F: case 0x2039: case 0x203A:
        case 0x205F: case 0x3000: case 0x3001: case 0x3002: case 0xFEFF:
            return true;
        default:
            return (c >= 0x2000 && c <= 0x200B) || (c >= 0x2018 && c <= 0x201F);
    }
}

// ASCII, which most text is, folds through a table: 0 marks a delimiter.
constexpr std::array<char, 128> kAsciiFolded = [] {
    std::array<char, 128> table{};
    for (char32_t c = 0; c < 128; ++c)
        table[c] = isDelimiter(c) ? '\0' : static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return table;
}();

// Cuts to at most the stored key length without splitting a character.
void cutKey(std::string& key, KeyFolding folding) {
    const std::size_t limit = btree::kLongKeyLength;
    if (key.size() > limit) {
        std::size_t end = limit;
        if (folding == KeyFolding::Unicode)
            while (end > 0 && (static_cast<unsigned char>(key[end]) & 0xC0) == 0x80) --end;
        key.resize(end);
    }
    while (!key.empty() && key.back() == ' ') key.pop_back();
}

}  // namespace

std::string foldKeyText(std::string_view text, KeyFolding folding) {
    if (folding == KeyFolding::Isis) return isisUpperCase(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        if (const auto byte = static_cast<unsigned char>(text[pos]); byte < 0x80) {
            out += static_cast<char>(byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte);
            ++pos;
        } else {
            appendFolded(out, foundation::NextCodePoint(text, pos));
        }
    }
    return out;
}

std::string indexKey(std::string_view text, KeyFolding folding) {
    std::string key = foldKeyText(text, folding);
    cutKey(key, folding);
    return key;
}

void cutFoldedKey(std::string& folded, KeyFolding folding) { cutKey(folded, folding); }

void forEachKeywordView(std::string_view text, const std::function<void(std::string_view)>& visit) {
    auto asciiWordByte = [&](std::size_t pos) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        return byte < 0x80 && kAsciiFolded[byte] != '\0';
    };
    std::string word;
    for (std::size_t pos = 0; pos < text.size();) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x80) {
            // A run of ASCII word bytes goes in at once.
            const std::size_t start = pos, folded = word.size();
            while (pos < text.size() && asciiWordByte(pos)) ++pos;
            if (pos > start) {
                word.append(text.data() + start, pos - start);
                for (std::size_t i = folded; i < word.size(); ++i)
                    word[i] = kAsciiFolded[static_cast<unsigned char>(word[i])];
                continue;
            }
            ++pos;
        } else if (const char32_t c = foundation::NextCodePoint(text, pos); !isDelimiter(c)) {
            appendFolded(word, c);
            continue;
        }
        if (!word.empty()) visit(word);
        word.clear();
    }
    if (!word.empty()) visit(word);
}

void forEachKeyword(std::string_view text, const std::function<void(std::string&&)>& visit) {
    forEachKeywordView(text, [&](std::string_view word) { visit(std::string(word)); });
}

std::vector<std::string> splitKeywords(std::string_view text) {
    std::vector<std::string> words;
    forEachKeyword(text, [&](std::string&& word) { words.push_back(std::move(word)); });
    return words;
}

}  // namespace vb::isis
