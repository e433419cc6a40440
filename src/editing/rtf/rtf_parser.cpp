#include "editing/rtf/rtf_parser.h"

#include <algorithm>
#include <unordered_map>
#include <variant>

#include "editing/rtf/code_pages.h"
#include "editing/rtf/font_map.h"
#include "editing/rtf/keywords.h"
#include "editing/rtf/rtf_tokenizer.h"
#include "foundation/utf8.h"

namespace vb::editing::rtf {
namespace {

constexpr int kMaxTwips = 31680 * 4;  // no page, indent or cell is wider than 88 inches
constexpr int kMaxFontSizeHalfPoints = 3276;
constexpr int kMaxTabs = 64;
constexpr std::size_t kMaxTableEntries = 4096;

int clampTwips(int value) { return std::clamp(value, -kMaxTwips, kMaxTwips); }

enum class Destination { Body, FontTable, ColorTable, StyleSheet, FieldInstruction, Picture };

struct CharState {
    int font = -1;             // -1: the default font
    int sizeHalfPoints = 24;
    bool bold = false, italic = false, underline = false, strike = false, hidden = false;
    VerticalPosition position = VerticalPosition::Normal;
    Capitals capitals = Capitals::Normal;
    int foreground = -1, background = -1;  // colour-table indexes; -1 none
    int charStyle = -1;
    bool operator==(const CharState&) const = default;
};

struct ParaState {
    ParagraphFormat format;    // styleName filled when resolved
    int style = -1;
    bool inTable = false;
    TabStop::Kind nextTabKind = TabStop::Kind::Left;
};

struct GroupState {
    CharState chars;
    ParaState para;
    Destination destination = Destination::Body;
    int unicodeSkip = 1;       // \uc
};

struct FontEntry {
    std::string name;
    int charset = 0;
    bool nameDone = false;
};

// A character control word as written, so a style can be applied again.
struct CharWord {
    Keyword word;
    bool hasParam = false;
    int param = 0;
};

struct StyleEntry {
    std::string name;
    CharState chars;
    ParaState para;
    bool isCharacterStyle = false;
    std::vector<CharWord> charWords;  // the character formatting the style sets
};

struct FieldContext {
    std::size_t depth;         // group depth of the \field group
    std::string instruction;
    bool resultBegun = false;
};

// Events held back while a table row is read.
struct TextEvent { std::u16string text; RunFormat format; };
struct ParagraphEvent { ParagraphFormat format; bool endsCell; };
struct PictureEvent { Picture picture; RunFormat format; };
struct FieldBeginEvent { std::string instruction; };
struct FieldEndEvent {};
using Event = std::variant<TextEvent, ParagraphEvent, PictureEvent, FieldBeginEvent, FieldEndEvent>;

class Parser {
public:
    Parser(std::string_view bytes, RtfSink& sink) : m_tokens(bytes), m_sink(sink) {}

    void run();

private:
    GroupState& state() { return m_stack.back(); }

    void openGroup();
    void closeGroup();
    void skipGroup();
    void controlWord(const Token& token);
    void controlSymbol(int c);
    void bodyText(std::string_view bytes);
    void byteChar(unsigned char byte);
    void unicodeChar(int value);
    void appendChar(char32_t c);
    bool consumeSkippedChar();

    bool characterWord(Keyword word, bool hasParam, int param);
    bool paragraphWord(Keyword word, bool hasParam, int param);
    bool tableWord(Keyword word, int param);
    bool pictureWord(Keyword word, bool hasParam, int param);
    bool pageWord(Keyword word, int param);

    RunFormat resolveRun(const CharState& chars) const;
    ParagraphFormat resolveParagraph(const ParaState& para) const;
    std::optional<Rgb> color(int index) const;
    const FontEntry* font(int index) const;
    int codePageOfCurrentFont() const;
    SymbolFont symbolFontOfCurrent() const;

    void flushText();
    void endParagraph(bool endsCell);
    void pageBreak();
    void emit(Event event);
    void deliver(const Event& event);
    void flushRow();
    void finishStyle();

    RtfTokenizer m_tokens;
    RtfSink& m_sink;
    std::vector<GroupState> m_stack;
    bool m_hadRtfHeader = false;

    std::unordered_map<int, FontEntry> m_fonts;
    int m_currentFont = -1;
    int m_defaultFont = 0;
    int m_ansiCodePage = 1252;
    std::vector<std::optional<Rgb>> m_colors;
    Rgb m_pendingColor;
    bool m_pendingColorSet = false;
    std::unordered_map<int, StyleEntry> m_styles;
    std::size_t m_styleEntryDepth = 0;
    int m_styleEntryNumber = 0;
    bool m_styleEntryIsChar = false;
    std::string m_styleEntryName;
    std::vector<CharWord> m_styleEntryWords;

    int m_skipChars = 0;
    std::u16string m_text;
    RunFormat m_textFormat;
    bool m_formatDirty = false;
    bool m_paragraphHasContent = false;
    bool m_pageBreakPending = false;

    std::vector<FieldContext> m_fields;

    Picture m_picture;
    std::size_t m_pictureDepth = 0;
    int m_hexHigh = -1;

    RowFormat m_row;
    CellFormat m_pendingCell;
    Border* m_borderTarget = nullptr;
    bool m_rowOpen = false;
    std::vector<Event> m_rowEvents;

    PageSetup m_page;
};

void Parser::run() {
    m_stack.push_back({});
    for (;;) {
        const Token token = m_tokens.next();
        switch (token.kind) {
        case Token::Kind::End:
            flushText();
            if (m_paragraphHasContent) endParagraph(false);
            for (std::size_t i = m_fields.size(); i > 0; --i) {
                if (m_fields[i - 1].resultBegun) emit(FieldEndEvent{});
            }
            m_fields.clear();
            flushRow();
            if (font(-1)) m_sink.defaultFont(resolveRun(CharState{}).fontName, CharState{}.sizeHalfPoints);
            m_sink.pageSetup(m_page);
            return;
        case Token::Kind::GroupOpen:
            openGroup();
            break;
        case Token::Kind::GroupClose:
            closeGroup();
            break;
        case Token::Kind::ControlWord:
            controlWord(token);
            break;
        case Token::Kind::ControlSymbol:
            controlSymbol(token.parameter);
            break;
        case Token::Kind::HexByte:
            if (consumeSkippedChar()) break;
            if (state().destination == Destination::Picture) {
                // A \'xx inside picture data is not picture data; ignore it.
            } else {
                byteChar(static_cast<unsigned char>(token.parameter));
            }
            break;
        case Token::Kind::Text:
            bodyText(token.word);
            break;
        case Token::Kind::Binary:
            break;
        }
    }
}

void Parser::openGroup() {
    m_skipChars = 0;
    if (m_stack.size() >= static_cast<std::size_t>(RtfLimits::kMaxGroupDepth)) {
        // Nesting this deep is never meaningful: drop the group's content.
        m_stack.push_back(state());
        skipGroup();
        return;
    }
    m_stack.push_back(state());
    if (state().destination == Destination::StyleSheet && m_styleEntryDepth == 0) {
        m_styleEntryDepth = m_stack.size();
        m_styleEntryNumber = 0;
        m_styleEntryIsChar = false;
        m_styleEntryName.clear();
        m_styleEntryWords.clear();
        state().chars = CharState{};
        state().para = ParaState{};
    }
}

void Parser::closeGroup() {
    m_skipChars = 0;
    if (m_stack.size() <= 1) return;  // an unbalanced "}" closes nothing
    const std::size_t depth = m_stack.size();
    if (depth == m_styleEntryDepth) finishStyle();
    if (state().destination == Destination::Picture && depth == m_pictureDepth) {
        m_pictureDepth = 0;
        const GroupState closing = state();
        m_stack.pop_back();
        if (m_picture.type != Picture::Type::Other && !m_picture.bytes.empty() &&
            state().destination == Destination::Body) {
            flushText();
            emit(PictureEvent{std::move(m_picture), resolveRun(closing.chars)});
            m_paragraphHasContent = true;
        }
        m_picture = Picture{};
        return;
    }
    if (!m_fields.empty() && m_fields.back().depth == depth) {
        flushText();
        if (m_fields.back().resultBegun) emit(FieldEndEvent{});
        m_fields.pop_back();
    }
    m_stack.pop_back();
    m_formatDirty = true;
}

void Parser::skipGroup() {
    int depth = 1;
    while (depth > 0) {
        const Token token = m_tokens.next();
        switch (token.kind) {
        case Token::Kind::End: return;
        case Token::Kind::GroupOpen: ++depth; break;
        case Token::Kind::GroupClose: --depth; break;
        case Token::Kind::ControlWord:
            if (token.word == "bin" && token.parameter > 0) m_tokens.binary(static_cast<std::size_t>(token.parameter));
            break;
        default: break;
        }
    }
    m_stack.pop_back();
}

void Parser::finishStyle() {
    StyleEntry entry;
    entry.name = m_styleEntryName;
    while (!entry.name.empty() && (entry.name.back() == ' ' || entry.name.back() == ';')) entry.name.pop_back();
    entry.chars = state().chars;
    entry.para = state().para;
    entry.isCharacterStyle = m_styleEntryIsChar;
    entry.charWords = std::move(m_styleEntryWords);
    m_styleEntryWords.clear();
    if (m_styles.size() < kMaxTableEntries) m_styles[m_styleEntryIsChar ? -1 - m_styleEntryNumber : m_styleEntryNumber] = entry;
    m_styleEntryDepth = 0;
}

bool Parser::consumeSkippedChar() {
    if (m_skipChars <= 0) return false;
    --m_skipChars;
    return true;
}

void Parser::controlSymbol(int c) {
    if (c == '*') {
        // "{\*\word": skip the group unless we know the destination.
        const Token next = m_tokens.next();
        const Keyword word = lookupKeyword(next.word).keyword;
        const bool known = word == Keyword::FieldInstruction || word == Keyword::ShapePicture ||
                           (word == Keyword::CharacterStyle && state().destination == Destination::StyleSheet);
        if (next.kind == Token::Kind::ControlWord && known) {
            controlWord(next);
        } else if (m_stack.size() > 1) {
            skipGroup();
        }
        return;
    }
    if (consumeSkippedChar()) return;
    switch (c) {
    case '\\': case '{': case '}': byteChar(static_cast<unsigned char>(c)); break;
    case '~': appendChar(0x00A0); break;
    case '-': appendChar(0x00AD); break;
    case '_': appendChar(0x2011); break;
    case '\t': appendChar(u'\t'); break;
    default: break;  // \| \: and unknown symbols carry nothing we show
    }
}

void Parser::controlWord(const Token& token) {
    const KeywordInfo info = lookupKeyword(token.word);
    const Keyword word = info.keyword;
    const int param = token.parameter;
    const bool hasParam = token.hasParameter;
    switch (word) {
    case Keyword::Rtf:
        m_hadRtfHeader = true;
        return;
    case Keyword::Binary: {
        const Token data = m_tokens.binary(static_cast<std::size_t>(std::max(param, 0)));
        if (state().destination == Destination::Picture) m_picture.bytes.append(data.word);
        consumeSkippedChar();
        return;
    }
    case Keyword::Unicode:
        if (state().destination == Destination::Body || state().destination == Destination::FieldInstruction) {
            unicodeChar(param);
        }
        m_skipChars = state().unicodeSkip;
        return;
    default:
        break;
    }
    if (consumeSkippedChar()) return;

    const Destination dest = state().destination;
    switch (word) {
    case Keyword::FontTable: state().destination = Destination::FontTable; return;
    case Keyword::ColorTable: state().destination = Destination::ColorTable; return;
    case Keyword::StyleSheet: state().destination = Destination::StyleSheet; return;
    case Keyword::SkippedDestination:
        if (m_stack.size() > 1) skipGroup();
        return;
    case Keyword::Picture:
        if (dest == Destination::Body) {
            state().destination = Destination::Picture;
            m_pictureDepth = m_stack.size();
            m_picture = Picture{};
            m_hexHigh = -1;
        } else if (m_stack.size() > 1) {
            skipGroup();
        }
        return;
    case Keyword::Field:
        if (dest == Destination::Body && m_fields.size() < static_cast<std::size_t>(RtfLimits::kMaxFieldDepth)) {
            m_fields.push_back({m_stack.size(), {}, false});
        }
        return;
    case Keyword::FieldInstruction:
        if (!m_fields.empty() && dest == Destination::Body) state().destination = Destination::FieldInstruction;
        else if (m_stack.size() > 1) skipGroup();
        return;
    case Keyword::FieldResult:
        if (!m_fields.empty() && !m_fields.back().resultBegun && dest == Destination::Body) {
            flushText();
            std::string instruction = m_fields.back().instruction;
            emit(FieldBeginEvent{std::move(instruction)});
            m_fields.back().resultBegun = true;
        }
        return;
    default:
        break;
    }

    if (dest == Destination::FontTable) {
        if (word == Keyword::Font && m_fonts.size() < kMaxTableEntries) {
            m_currentFont = param;
            m_fonts[param] = FontEntry{};
        } else if (word == Keyword::FontCharset && m_fonts.count(m_currentFont)) {
            m_fonts[m_currentFont].charset = param;
        }
        return;
    }
    if (dest == Destination::ColorTable) {
        const int value = std::clamp(param, 0, 255);
        switch (word) {
        case Keyword::Red: m_pendingColor.red = value; m_pendingColorSet = true; break;
        case Keyword::Green: m_pendingColor.green = value; m_pendingColorSet = true; break;
        case Keyword::Blue: m_pendingColor.blue = value; m_pendingColorSet = true; break;
        default: break;
        }
        return;
    }
    if (dest == Destination::StyleSheet && m_stack.size() == m_styleEntryDepth) {
        switch (word) {
        case Keyword::ParagraphStyle:
        case Keyword::SectionStyle:
        case Keyword::TableStyle: m_styleEntryNumber = param; m_styleEntryIsChar = false; return;
        case Keyword::CharacterStyle: m_styleEntryNumber = param; m_styleEntryIsChar = true; return;
        default: break;
        }
    }
    if (dest == Destination::Picture) {
        pictureWord(word, hasParam, param);
        return;
    }
    switch (word) {
    case Keyword::AnsiCodePage: if (param > 0) m_ansiCodePage = param; return;
    case Keyword::DefaultFont: m_defaultFont = param; return;
    case Keyword::UnicodeSkip: state().unicodeSkip = std::clamp(param, 0, 16); return;
    default: break;
    }
    if (characterWord(word, hasParam, param)) {
        if (dest == Destination::StyleSheet && m_styleEntryDepth != 0 && word != Keyword::Plain &&
            m_styleEntryWords.size() < 64)
            m_styleEntryWords.push_back({word, hasParam, param});
        return;
    }
    if (paragraphWord(word, hasParam, param)) return;
    if (tableWord(word, param)) return;
    if (pageWord(word, param)) return;

    if (dest != Destination::Body) return;
    switch (word) {
    case Keyword::ParagraphEnd: endParagraph(false); return;
    case Keyword::SectionEnd: if (m_paragraphHasContent) endParagraph(false); return;
    case Keyword::CellEnd: endParagraph(true); return;
    case Keyword::NestedCellEnd: endParagraph(false); return;
    case Keyword::RowEnd: flushText(); if (m_paragraphHasContent) endParagraph(true); flushRow(); return;
    case Keyword::PageBreak: pageBreak(); return;
    case Keyword::Character: appendChar(info.character); return;
    default: return;
    }
}

bool Parser::characterWord(Keyword word, bool hasParam, int param) {
    CharState& c = state().chars;
    const bool on = !hasParam || param != 0;
    auto change = [&](auto& field, auto value) {
        if (field != value) {
            field = value;
            m_formatDirty = true;
        }
        return true;
    };
    switch (word) {
    case Keyword::Plain:
        c = CharState{};
        m_formatDirty = true;
        return true;
    case Keyword::Font: return change(c.font, param);
    case Keyword::FontSize:
        return change(c.sizeHalfPoints, std::clamp(hasParam ? param : 24, 1, kMaxFontSizeHalfPoints));
    case Keyword::Bold: return change(c.bold, on);
    case Keyword::Italic: return change(c.italic, on);
    case Keyword::Strike: return change(c.strike, on);
    case Keyword::UnderlineNone: return change(c.underline, false);
    case Keyword::Underline: return change(c.underline, on);
    case Keyword::Hidden: return change(c.hidden, on);
    case Keyword::Foreground: return change(c.foreground, param);
    case Keyword::Background: return change(c.background, param);
    case Keyword::Superscript: return change(c.position, VerticalPosition::Superscript);
    case Keyword::Subscript: return change(c.position, VerticalPosition::Subscript);
    case Keyword::NoSuperSub: return change(c.position, VerticalPosition::Normal);
    case Keyword::Up: return change(c.position, on ? VerticalPosition::Superscript : VerticalPosition::Normal);
    case Keyword::Down: return change(c.position, on ? VerticalPosition::Subscript : VerticalPosition::Normal);
    case Keyword::Caps: return change(c.capitals, on ? Capitals::All : Capitals::Normal);
    case Keyword::SmallCaps: return change(c.capitals, on ? Capitals::Small : Capitals::Normal);
    case Keyword::CharacterStyle: {
        // A character style adds its own formatting to the run's: a style
        // that only sets bold keeps the run's font, size and colour.
        auto it = m_styles.find(-1 - param);
        if (it != m_styles.end() && state().destination != Destination::StyleSheet) {
            for (const CharWord& styleWord : it->second.charWords) {
                if (styleWord.word != Keyword::CharacterStyle)
                    characterWord(styleWord.word, styleWord.hasParam, styleWord.param);
            }
        }
        state().chars.charStyle = param;
        m_formatDirty = true;
        return true;
    }
    default:
        return false;
    }
}

bool Parser::paragraphWord(Keyword word, bool hasParam, int param) {
    ParaState& p = state().para;
    ParagraphFormat& f = p.format;
    switch (word) {
    case Keyword::ParagraphDefaults: p = ParaState{}; return true;
    case Keyword::ParagraphStyle: {
        auto it = m_styles.find(param);
        if (it != m_styles.end() && state().destination == Destination::Body) {
            const bool inTable = p.inTable;
            p = it->second.para;
            p.inTable = inTable;
            m_formatDirty = true;
            const int charStyle = state().chars.charStyle;
            state().chars = it->second.chars;
            state().chars.charStyle = charStyle;
        }
        p.style = param;
        return true;
    }
    case Keyword::AlignLeft: f.alignment = Alignment::Left; return true;
    case Keyword::AlignCenter: f.alignment = Alignment::Center; return true;
    case Keyword::AlignRight: f.alignment = Alignment::Right; return true;
    case Keyword::Justify: f.alignment = Alignment::Justify; return true;
    case Keyword::LeftIndent: f.leftIndentTwips = clampTwips(param); return true;
    case Keyword::RightIndent: f.rightIndentTwips = clampTwips(param); return true;
    case Keyword::FirstLineIndent: f.firstLineIndentTwips = clampTwips(param); return true;
    case Keyword::SpaceBefore: f.spaceBeforeTwips = std::clamp(param, 0, kMaxTwips); return true;
    case Keyword::SpaceAfter: f.spaceAfterTwips = std::clamp(param, 0, kMaxTwips); return true;
    case Keyword::PageBreakBefore: f.pageBreakBefore = !hasParam || param != 0; return true;
    case Keyword::InTable: p.inTable = true; return true;
    case Keyword::TableLevel: p.inTable = param > 0; return true;
    case Keyword::TabCenter: p.nextTabKind = TabStop::Kind::Center; return true;
    case Keyword::TabRight: p.nextTabKind = TabStop::Kind::Right; return true;
    case Keyword::TabDecimal: p.nextTabKind = TabStop::Kind::Decimal; return true;
    case Keyword::TabPosition:
        if (f.tabs.size() < static_cast<std::size_t>(kMaxTabs)) f.tabs.push_back({clampTwips(param), p.nextTabKind});
        p.nextTabKind = TabStop::Kind::Left;
        return true;
    default:
        return false;
    }
}

bool Parser::tableWord(Keyword word, int param) {
    switch (word) {
    case Keyword::RowDefaults:
        m_row = RowFormat{};
        m_pendingCell = CellFormat{};
        m_borderTarget = nullptr;
        return true;
    case Keyword::RowLeft: m_row.leftEdgeTwips = clampTwips(param); return true;
    case Keyword::CellGap: m_row.cellGapTwips = std::clamp(param, 0, kMaxTwips); return true;
    case Keyword::CellPadding:
        // Newer writers give the cell padding instead of the gap.
        m_row.cellGapTwips = std::max(m_row.cellGapTwips, std::clamp(param, 0, 1440));
        return true;
    case Keyword::CellShading: m_pendingCell.shading = color(param); return true;
    case Keyword::MergesRight: m_pendingCell.mergesRight = true; return true;
    case Keyword::MergedFromLeft: m_pendingCell.mergedFromLeft = true; return true;
    case Keyword::MergesDown: m_pendingCell.mergesDown = true; return true;
    case Keyword::MergedFromAbove: m_pendingCell.mergedFromAbove = true; return true;
    case Keyword::CellBorderTop: m_borderTarget = &m_pendingCell.top; return true;
    case Keyword::CellBorderLeft: m_borderTarget = &m_pendingCell.left; return true;
    case Keyword::CellBorderBottom: m_borderTarget = &m_pendingCell.bottom; return true;
    case Keyword::CellBorderRight: m_borderTarget = &m_pendingCell.right; return true;
    case Keyword::UnkeptBorder: m_borderTarget = nullptr; return true;
    case Keyword::BorderWidth:
        if (m_borderTarget) m_borderTarget->widthTwips = std::clamp(param, 1, 1440);
        return true;
    case Keyword::BorderColour:
        if (m_borderTarget) m_borderTarget->color = color(param);
        return true;
    case Keyword::NoBorder:
        if (m_borderTarget) m_borderTarget->widthTwips = 0;
        return true;
    case Keyword::BorderStyle:
        if (m_borderTarget && m_borderTarget->widthTwips == 0) m_borderTarget->widthTwips = 10;  // the border exists
        return true;
    case Keyword::CellEdge:
        m_pendingCell.rightEdgeTwips = clampTwips(param);
        if (m_row.cells.size() < static_cast<std::size_t>(RtfLimits::kMaxCellsPerRow)) m_row.cells.push_back(m_pendingCell);
        m_pendingCell = CellFormat{};
        m_borderTarget = nullptr;
        return true;
    default:
        return false;
    }
}

bool Parser::pictureWord(Keyword word, bool hasParam, int param) {
    switch (word) {
    case Keyword::Png: m_picture.type = Picture::Type::Png; return true;
    case Keyword::Jpeg: m_picture.type = Picture::Type::Jpeg; return true;
    case Keyword::OtherPicture: m_picture.type = Picture::Type::Other; return true;
    case Keyword::PictureWidth: m_picture.widthPixels = std::clamp(param, 0, 100000); return true;
    case Keyword::PictureHeight: m_picture.heightPixels = std::clamp(param, 0, 100000); return true;
    case Keyword::PictureGoalWidth: m_picture.goalWidthTwips = std::clamp(param, 0, kMaxTwips); return true;
    case Keyword::PictureGoalHeight: m_picture.goalHeightTwips = std::clamp(param, 0, kMaxTwips); return true;
    case Keyword::PictureScaleX: m_picture.scaleXPercent = std::clamp(hasParam ? param : 100, 1, 10000); return true;
    case Keyword::PictureScaleY: m_picture.scaleYPercent = std::clamp(hasParam ? param : 100, 1, 10000); return true;
    default: return false;
    }
}

bool Parser::pageWord(Keyword word, int param) {
    const int twips = std::clamp(param, 0, kMaxTwips);
    switch (word) {
    case Keyword::PageWidth: if (twips > 0) m_page.widthTwips = twips; return true;
    case Keyword::PageHeight: if (twips > 0) m_page.heightTwips = twips; return true;
    case Keyword::MarginLeft: m_page.leftMarginTwips = twips; return true;
    case Keyword::MarginRight: m_page.rightMarginTwips = twips; return true;
    case Keyword::MarginTop: m_page.topMarginTwips = twips; return true;
    case Keyword::MarginBottom: m_page.bottomMarginTwips = twips; return true;
    default: return false;
    }
}

void Parser::bodyText(std::string_view bytes) {
    const Destination dest = state().destination;
    switch (dest) {
    case Destination::Body:
    case Destination::FieldInstruction:
        for (char c : bytes) {
            if (consumeSkippedChar()) continue;
            byteChar(static_cast<unsigned char>(c));
        }
        return;
    case Destination::FontTable: {
        auto it = m_fonts.find(m_currentFont);
        if (it == m_fonts.end() || it->second.nameDone) return;
        for (char c : bytes) {
            if (c == ';') {
                it->second.nameDone = true;
                break;
            }
            if (it->second.name.size() < 128) it->second.name += c;
        }
        return;
    }
    case Destination::ColorTable:
        for (char c : bytes) {
            if (c != ';') continue;
            if (m_colors.size() < kMaxTableEntries) m_colors.push_back(m_pendingColorSet ? std::optional<Rgb>(m_pendingColor) : std::nullopt);
            m_pendingColor = Rgb{};
            m_pendingColorSet = false;
        }
        return;
    case Destination::StyleSheet:
        if (m_styleEntryDepth != 0 && m_styleEntryName.size() < 256) m_styleEntryName.append(bytes);
        return;
    case Destination::Picture:
        for (char c : bytes) {
            int v = -1;
            if (c >= '0' && c <= '9') v = c - '0';
            else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
            if (v < 0) continue;
            if (m_hexHigh < 0) {
                m_hexHigh = v;
            } else {
                m_picture.bytes += static_cast<char>(m_hexHigh * 16 + v);
                m_hexHigh = -1;
            }
        }
        return;
    }
}

void Parser::byteChar(unsigned char byte) {
    const Destination dest = state().destination;
    if (dest == Destination::FontTable || dest == Destination::StyleSheet || dest == Destination::ColorTable) {
        bodyText(std::string_view(reinterpret_cast<const char*>(&byte), 1));
        return;
    }
    if (dest != Destination::Body && dest != Destination::FieldInstruction) return;
    const SymbolFont symbol = symbolFontOfCurrent();
    if (symbol != SymbolFont::None && byte >= 0x20) {
        appendChar(mapSymbolChar(symbol, byte));
        return;
    }
    appendChar(decodeByte(codePageOfCurrentFont(), byte));
}

void Parser::unicodeChar(int value) {
    char32_t c = static_cast<char32_t>(value < 0 ? value + 65536 : value) & 0xFFFF;
    const SymbolFont symbol = symbolFontOfCurrent();
    if (symbol != SymbolFont::None) c = mapSymbolChar(symbol, c);
    appendChar(c);
}

void Parser::appendChar(char32_t c) {
    if (c < 0x20 && c != u'\t') return;  // control characters carry no text
    const Destination dest = state().destination;
    if (dest == Destination::FieldInstruction) {
        if (!m_fields.empty() && m_fields.back().instruction.size() < 4096) foundation::AppendCodePoint(m_fields.back().instruction, c);
        return;
    }
    if (dest != Destination::Body || state().chars.hidden) return;
    if (m_text.empty()) {
        m_textFormat = resolveRun(state().chars);
        m_formatDirty = false;
    } else if (m_formatDirty) {
        RunFormat format = resolveRun(state().chars);
        m_formatDirty = false;
        if (!(format == m_textFormat)) {
            flushText();
            m_textFormat = std::move(format);
        }
    }
    if (c > 0xFFFF) {
        c -= 0x10000;
        m_text += static_cast<char16_t>(0xD800 + (c >> 10));
        m_text += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
        m_text += static_cast<char16_t>(c);
    }
    m_paragraphHasContent = true;
}

void Parser::flushText() {
    if (m_text.empty()) return;
    emit(TextEvent{std::move(m_text), m_textFormat});
    m_text.clear();
}

void Parser::endParagraph(bool endsCell) {
    flushText();
    ParagraphFormat format = resolveParagraph(state().para);
    format.pageBreakBefore = format.pageBreakBefore || m_pageBreakPending;
    if (!(state().chars == CharState{})) format.mark = resolveRun(state().chars);
    m_pageBreakPending = false;
    m_paragraphHasContent = false;
    emit(ParagraphEvent{std::move(format), endsCell});
}

void Parser::pageBreak() {
    if (m_paragraphHasContent) endParagraph(false);
    m_pageBreakPending = true;
}

void Parser::emit(Event event) {
    const bool inTable = state().para.inTable ||
                         (std::holds_alternative<ParagraphEvent>(event) && std::get<ParagraphEvent>(event).endsCell);
    if (inTable) {
        m_rowOpen = true;
        m_rowEvents.push_back(std::move(event));
        return;
    }
    if (m_rowOpen) flushRow();
    deliver(event);
}

void Parser::deliver(const Event& event) {
    if (const auto* text = std::get_if<TextEvent>(&event)) {
        m_sink.text(text->text, text->format);
    } else if (const auto* para = std::get_if<ParagraphEvent>(&event)) {
        if (para->endsCell) m_sink.cellEnd(para->format);
        else m_sink.paragraphEnd(para->format);
    } else if (const auto* picture = std::get_if<PictureEvent>(&event)) {
        m_sink.picture(picture->picture, picture->format);
    } else if (const auto* field = std::get_if<FieldBeginEvent>(&event)) {
        m_sink.fieldBegin(field->instruction);
    } else {
        m_sink.fieldEnd();
    }
}

void Parser::flushRow() {
    if (!m_rowOpen) return;
    m_rowOpen = false;
    RowFormat row = m_row;
    std::size_t cellsSeen = 0;
    for (const Event& event : m_rowEvents) {
        if (const auto* para = std::get_if<ParagraphEvent>(&event); para && para->endsCell) ++cellsSeen;
    }
    // A row that ends without \cell still holds one cell's worth of text.
    const bool openCell = !m_rowEvents.empty() &&
                          !(std::holds_alternative<ParagraphEvent>(m_rowEvents.back()) &&
                            std::get<ParagraphEvent>(m_rowEvents.back()).endsCell);
    if (openCell) ++cellsSeen;
    cellsSeen = std::min<std::size_t>(cellsSeen, RtfLimits::kMaxCellsPerRow);
    while (row.cells.size() < std::max<std::size_t>(cellsSeen, 1)) {
        CellFormat cell;
        cell.rightEdgeTwips = (row.cells.empty() ? row.leftEdgeTwips : row.cells.back().rightEdgeTwips) + 1440;
        row.cells.push_back(cell);
    }
    m_sink.rowBegin(row);
    std::vector<Event> events = std::move(m_rowEvents);
    m_rowEvents.clear();
    for (const Event& event : events) deliver(event);
    if (openCell) m_sink.cellEnd(ParagraphFormat{});
    m_sink.rowEnd();
}

std::optional<Rgb> Parser::color(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_colors.size()) return std::nullopt;
    return m_colors[static_cast<std::size_t>(index)];
}

const FontEntry* Parser::font(int index) const {
    auto it = m_fonts.find(index < 0 ? m_defaultFont : index);
    return it == m_fonts.end() ? nullptr : &it->second;
}

int Parser::codePageOfCurrentFont() const {
    const FontEntry* entry = font(m_stack.back().chars.font);
    if (entry) {
        const int page = codePageForCharset(entry->charset);
        if (page != 0) return page;
    }
    return m_ansiCodePage;
}

SymbolFont Parser::symbolFontOfCurrent() const {
    const FontEntry* entry = font(m_stack.back().chars.font);
    if (!entry) return SymbolFont::None;
    const SymbolFont byName = symbolFontOf(entry->name);
    return byName;
}

RunFormat Parser::resolveRun(const CharState& chars) const {
    RunFormat run;
    if (const FontEntry* entry = font(chars.font)) {
        run.fontName = entry->name;
        while (!run.fontName.empty() && run.fontName.back() == ' ') run.fontName.pop_back();
        while (!run.fontName.empty() && run.fontName.front() == ' ') run.fontName.erase(0, 1);
    }
    run.fontSizeHalfPoints = chars.sizeHalfPoints;
    run.bold = chars.bold;
    run.italic = chars.italic;
    run.underline = chars.underline;
    run.strike = chars.strike;
    run.position = chars.position;
    run.capitals = chars.capitals;
    run.foreground = color(chars.foreground);
    run.background = color(chars.background);
    if (chars.charStyle >= 0) {
        auto it = m_styles.find(-1 - chars.charStyle);
        if (it != m_styles.end()) run.styleName = it->second.name;
    }
    return run;
}

ParagraphFormat Parser::resolveParagraph(const ParaState& para) const {
    ParagraphFormat format = para.format;
    if (para.style >= 0) {
        auto it = m_styles.find(para.style);
        if (it != m_styles.end()) format.styleName = it->second.name;
    }
    return format;
}

bool looksLikeRtf(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n')) ++i;
    return bytes.substr(i, 5) == "{\\rtf";
}

}  // namespace

bool parseRtf(std::string_view bytes, RtfSink& sink) {
    if (!looksLikeRtf(bytes)) return false;
    Parser parser(bytes, sink);
    parser.run();
    return true;
}

}  // namespace vb::editing::rtf
