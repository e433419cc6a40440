#include "isis/format_compiler.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <utility>

// Each parse function carries the rule it parses, in EBNF: {x} repeats x,
// [x] makes it optional, | separates alternatives, quoted text is written as
// shown (letters in either case) and blanks or /* comments */ may stand
// between any two symbols.

namespace vb::isis::format {
namespace {

constexpr int kMaxDepth = 200;
constexpr int kMaxNumber = 1'000'000;  // bounds tags, widths, offsets and counts written in a format

struct SyntaxError {
    FormatErrorCode code;
    std::size_t position;
    std::string message;
};

bool isLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Words that end a list of items; the construct that opened the list decides
// whether the word is welcome.
bool isListEndWord(const std::string& word) {
    static const std::set<std::string> kWords = {"then", "else", "fi", "and", "or", "case", "elsecase", "endsel"};
    return kWords.contains(word);
}

bool isNumericFunction(const std::string& word) {
    static const std::set<std::string> kWords = {"val",  "size", "nocc", "iocc", "maxmfn", "instr", "rsum",
                                                 "rmax", "rmin", "ravr", "l",    "npost",  "mfn"};
    return kWords.contains(word);
}

// The binary operators. Within one type of expression a higher level binds
// tighter (2 * 3 + 1 multiplies first, a or b and c joins b and c first);
// the operators of one level associate to the left.
struct BinaryOperator {
    std::string_view spelling;
    ExprType type;
    int level;
    ExprKind kind;
};
constexpr int kTightestLevel = 2;
constexpr BinaryOperator kBinaryOperators[] = {
    {"+", ExprType::Number, 1, ExprKind::Add},      {"-", ExprType::Number, 1, ExprKind::Subtract},
    {"*", ExprType::Number, 2, ExprKind::Multiply}, {"/", ExprType::Number, 2, ExprKind::Divide},
    {"or", ExprType::Truth, 1, ExprKind::Or},       {"and", ExprType::Truth, 2, ExprKind::And},
};

// What ends a list of items: a closing parenthesis or the end of the text
// always; a comma too for a compact list (one argument of a function, one
// operand of a comparison).
enum class ListKind { Full, Compact };

class Compiler {
public:
    explicit Compiler(std::string_view text) : m_text(text) {}

    // format -> items EOF
    Items compileAll() {
        Items items = parseItems(ListKind::Full);
        skipBlanks();
        if (!atEnd()) {
            if (peek() == ')') fail(kErrorUnexpected, "unexpected ')' without a matching '('");
            std::string word = peekWord();
            if (!word.empty()) fail(kErrorUnexpected, "'" + word + "' without a matching 'if' or 'select'");
            fail(kErrorUnexpected, std::string("unexpected '") + peek() + "'");
        }
        return items;
    }

private:
    // ---- characters -------------------------------------------------------
    bool atEnd() const { return m_pos >= m_text.size(); }
    char peek(std::size_t ahead = 0) const {
        return m_pos + ahead < m_text.size() ? m_text[m_pos + ahead] : '\0';
    }

    [[noreturn]] void fail(FormatErrorCode code, std::string message) const { failAt(code, m_pos, std::move(message)); }
    [[noreturn]] static void failAt(FormatErrorCode code, std::size_t position, std::string message) {
        throw SyntaxError{code, position, std::move(message)};
    }

    // Blanks and /* comments */ are free between items.
    void skipBlanks() {
        for (;;) {
            while (!atEnd() && std::isspace(static_cast<unsigned char>(peek()))) ++m_pos;
            if (peek() == '/' && peek(1) == '*') {
                std::size_t close = m_text.find("*/", m_pos + 2);
                m_pos = close == std::string_view::npos ? m_text.size() : close + 2;
                continue;
            }
            return;
        }
    }

    std::string peekWord() const {
        std::size_t end = m_pos;
        while (end < m_text.size() && isLetter(m_text[end])) ++end;
        std::string word(m_text.substr(m_pos, end - m_pos));
        for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return word;
    }
    void takeWord(const std::string& word) { m_pos += word.size(); }

    bool take(char c) {
        skipBlanks();
        if (peek() != c) return false;
        ++m_pos;
        return true;
    }
    void expect(char c, FormatErrorCode code, const std::string& what) {
        if (take(c)) return;
        std::string message = "' expected ";
        message.insert(message.begin(), c);
        fail(code, "'" + message + what);
    }

    // An unsigned decimal number written in the format (tags, widths, ...).
    // N -> digit {digit}
    bool tryInteger(int& value) {
        skipBlanks();
        if (!isDigit(peek())) return false;
        long long number = 0;
        while (isDigit(peek())) {
            number = std::min<long long>(number * 10 + (peek() - '0'), kMaxNumber);
            ++m_pos;
        }
        value = static_cast<int>(number);
        return true;
    }
    int integer(FormatErrorCode code, const std::string& what) {
        int value = 0;
        if (!tryInteger(value)) fail(code, what + " expected");
        return value;
    }

    // literal -> "'" {char} ["'"] | '"' {char} '"' | '|' {char} '|'
    //   (the opening delimiter is at m_pos; an unconditional literal may run
    //   to the end of the text)
    std::string literal(char delimiter, FormatErrorCode code) {
        std::size_t start = m_pos;
        std::size_t close = m_text.find(delimiter, m_pos + 1);
        if (close == std::string_view::npos && delimiter == '\'') {
            // The reference prints an unclosed unconditional literal up to the end.
            m_pos = m_text.size();
            return std::string(m_text.substr(start + 1));
        }
        if (close == std::string_view::npos)
            failAt(code, start, "literal starting here is not closed with " + std::string(1, delimiter));
        m_pos = close + 1;
        return std::string(m_text.substr(start + 1, close - start - 1));
    }

    struct DepthGuard {
        explicit DepthGuard(Compiler& compiler) : m_compiler(compiler) {
            if (++m_compiler.m_depth > kMaxDepth) m_compiler.fail(kErrorTooDeep, "format is nested too deeply");
        }
        ~DepthGuard() { --m_compiler.m_depth; }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;
        Compiler& m_compiler;
    };

    // ---- items ------------------------------------------------------------

    // Literals waiting for the field they belong to.
    struct Pending {
        bool hasConditional = false;
        bool hasRepeatable = false;
        bool plus = false;
        std::string conditional, repeatable;
        std::size_t position = 0;
        bool any() const { return hasConditional || hasRepeatable || plus; }
    };

    // items -> { ',' | '%' | fieldWithLiterals | item }
    // fieldWithLiterals -> ['"' text '"'] ['|' text '|' ['+']] field
    //                      [['+'] '|' text '|'] ['"' text '"']
    //   A compact list also stops at ','. A word that ends a list (then,
    //   else, fi, and, or, case, elsecase, endsel) or a character no item
    //   starts with ends it too; the caller decides whether it is welcome.
    Items parseItems(ListKind kind) {
        DepthGuard guard(*this);
        Items items;
        Pending pending;
        // The field that literals written right after it (no comma) attach to.
        std::size_t lastField = SIZE_MAX;
        bool suffixPlus = false;
        auto detach = [&] {
            lastField = SIZE_MAX;
            if (suffixPlus) fail(kErrorLiteral, "'+' must stand between a field and its repeatable literal");
        };
        auto requireNoPending = [&] {
            if (pending.any())
                failAt(kErrorLiteral, pending.position,
                       "literal not attached to a field (a field selector must follow)");
        };
        for (;;) {
            skipBlanks();
            if (atEnd()) break;
            const std::size_t start = m_pos;
            const char c = peek();
            if (c == ',') {
                if (kind == ListKind::Compact) break;
                ++m_pos;
                detach();
                continue;
            }
            if (c == '"' || c == '|') {
                std::string text = literal(c, kErrorLiteral);
                Item* field = lastField != SIZE_MAX ? &items[lastField] : nullptr;
                if (c == '"') {
                    if (field && !field->hasConditionalSuffix && !pending.any()) {
                        field->hasConditionalSuffix = true;
                        field->conditionalSuffix = std::move(text);
                        continue;
                    }
                    if (pending.hasConditional || pending.hasRepeatable)
                        failAt(kErrorLiteral, start, "literal not attached to a field");
                    if (!pending.any()) pending.position = start;
                    pending.hasConditional = true;
                    pending.conditional = std::move(text);
                } else {
                    if (field && field->kind == ItemKind::Field && !field->hasRepeatableSuffix &&
                        !field->hasConditionalSuffix && !pending.any()) {
                        field->hasRepeatableSuffix = true;
                        field->repeatableSuffix = std::move(text);
                        field->suffixPlus = suffixPlus;
                        suffixPlus = false;
                        continue;
                    }
                    if (suffixPlus || pending.hasRepeatable || pending.plus)
                        failAt(kErrorLiteral, start, "repeatable literal not attached to a field");
                    if (!pending.any()) pending.position = start;
                    pending.hasRepeatable = true;
                    pending.repeatable = std::move(text);
                }
                lastField = SIZE_MAX;
                continue;
            }
            if (c == '+') {
                ++m_pos;
                if (lastField != SIZE_MAX && !suffixPlus && !items[lastField].hasRepeatableSuffix) {
                    suffixPlus = true;
                    continue;
                }
                if (!pending.hasRepeatable || pending.plus)
                    failAt(kErrorLiteral, start, "'+' must stand between a field and its repeatable literal");
                pending.plus = true;
                continue;
            }
            std::string word = isLetter(c) ? peekWord() : std::string();
            if (c == '%') {  // accepted; this engine, like the reference, does nothing with it
                ++m_pos;
                continue;
            }
            if (word == "v" || word == "d" || word == "n") {
                detach();
                Item item = fieldItem(word);
                item.hasConditionalPrefix = pending.hasConditional;
                item.conditionalPrefix = std::move(pending.conditional);
                item.hasRepeatablePrefix = pending.hasRepeatable;
                item.repeatablePrefix = std::move(pending.repeatable);
                item.prefixPlus = pending.plus;
                pending = Pending{};
                items.push_back(std::move(item));
                lastField = items.size() - 1;
                continue;
            }
            if (!word.empty() && isListEndWord(word)) break;
            if (!isLetter(c) && std::string_view("'/#(").find(c) == std::string_view::npos) {
                if (isDigit(c)) fail(kErrorSyntax, "a number cannot stand alone in a format");
                break;  // the caller decides about ')', '=', ':' and the like
            }
            detach();
            requireNoPending();
            Item item = otherItem(word);
            items.push_back(std::move(item));
        }
        detach();
        requireNoPending();
        return items;
    }

    // selector -> N { '^' code | '[' occurrences | '*' N | '.' N | '(' N [',' N] ')' }
    //   (the letter before it, in `word`, is still to be taken; the
    //   indentation only after 'v')
    FieldSelector selector(const std::string& word, std::size_t start) {
        takeWord(word);
        FieldSelector field;
        if (!tryInteger(field.tag)) failAt(kErrorFieldSelector, start, "field tag expected after '" + word + "'");
        for (;;) {
            skipBlanks();
            const char c = peek();
            if (c == '^') {
                ++m_pos;
                char code = peek();
                if (atEnd() || !(std::isalnum(static_cast<unsigned char>(code)) || code == '*'))
                    fail(kErrorFieldSelector, "sub-field code expected after '^'");
                field.subfield = static_cast<char>(std::tolower(static_cast<unsigned char>(code)));
                ++m_pos;
            } else if (c == '[') {
                ++m_pos;
                occurrences(field);
            } else if (c == '*' && isDigitAfterBlanks(1)) {
                ++m_pos;
                field.offset = integer(kErrorFieldSelector, "offset");
            } else if (c == '.' && isDigitAfterBlanks(1)) {
                ++m_pos;
                field.length = integer(kErrorFieldSelector, "length");
            } else if (c == '(' && word == "v" && isDigitAfterBlanks(1)) {
                ++m_pos;
                field.indentFirst = integer(kErrorFieldSelector, "indentation");
                if (take(',')) field.indentOther = integer(kErrorFieldSelector, "indentation");
                expect(')', kErrorFieldSelector, "after the indentation");
            } else {
                return field;
            }
        }
    }

    bool isDigitAfterBlanks(std::size_t ahead) const {
        std::size_t at = m_pos + ahead;
        while (at < m_text.size() && m_text[at] == ' ') ++at;
        return at < m_text.size() && isDigit(m_text[at]);
    }

    // occurrences -> ('last' | N ['..' [N] ['last']]) ']'
    void occurrences(FieldSelector& field) {
        skipBlanks();
        field.occurrenceGiven = true;
        if (peekWord() == "last") {
            takeWord("last");
            field.occurrenceLast = true;
        } else {
            field.occurrenceFrom = integer(kErrorOccurrence, "occurrence number");
            field.occurrenceTo = field.occurrenceFrom;
            skipBlanks();
            if (peek() == '.' && peek(1) == '.') {
                m_pos += 2;
                field.occurrenceTo = 0;
                int last = 0;
                if (tryInteger(last)) field.occurrenceTo = last;
                else skipBlanks();
                if (peekWord() == "last") takeWord("last");
            }
        }
        skipBlanks();
        if (peek() != ']') fail(kErrorOccurrence, "']' expected to close the occurrence");
        ++m_pos;
    }

    // field -> ('v' | 'd' | 'n') selector
    Item fieldItem(const std::string& word) {
        const std::size_t start = m_pos;
        Item item;
        item.kind = word == "v" ? ItemKind::Field : ItemKind::Dummy;
        item.dummyWhenPresent = word == "d";
        item.field = selector(word, start);
        return item;
    }

    // item -> "'" text "'" | '/' | '#' | '(' items ')' | ('x' | 'c') (N | '(' N ')')
    //       | ('mpl' | 'mpu' | 'mhl' | 'mhu' | 'mdl' | 'mdu') | if | select
    //       | 'break' | 'continue' | 'mfn' ['(' N ')'] | 'ref' '(' number ',' fullArgument
    //       | 'newline' '(' fullArgument | 'lw' '(' number ')' | textFunction
    Item otherItem(const std::string& word) {
        Item item;
        const std::size_t start = m_pos;
        const char c = peek();
        if (c == '\'') {
            item.kind = ItemKind::Literal;
            item.text = literal('\'', kErrorLiteral);
            return item;
        }
        if (c == '/' || c == '#') {
            ++m_pos;
            item.kind = c == '#' ? ItemKind::NewLine : ItemKind::NewLineIfText;
            return item;
        }
        if (c == '(') {
            ++m_pos;
            if (m_inGroup) failAt(kErrorNestedGroup, start, "nested repeatable groups are not allowed");
            m_inGroup = true;
            item.kind = ItemKind::Group;
            item.body = parseItems(ListKind::Full);
            m_inGroup = false;
            skipBlanks();
            if (atEnd()) fail(kErrorGroupNotClosed, "repeatable group is not closed with ')'");
            if (peek() != ')') unexpected("in a repeatable group");
            ++m_pos;
            return item;
        }
        takeWord(word);
        if (word == "x" || word == "c") {
            item.kind = word == "x" ? ItemKind::Spaces : ItemKind::Column;
            if (take('(')) {
                item.number = integer(kErrorSyntax, "number");
                expect(')', kErrorSyntax, "after the number");
            } else {
                item.number = integer(kErrorSyntax, "number after '" + word + "'");
            }
            return item;
        }
        if (word.size() == 3 && word[0] == 'm' && std::string_view("phd").find(word[1]) != std::string_view::npos &&
            (word[2] == 'l' || word[2] == 'u')) {
            item.kind = ItemKind::Mode;
            item.mode = word[1] == 'p' ? DisplayMode::Proof : word[1] == 'h' ? DisplayMode::Heading : DisplayMode::Data;
            item.upper = word[2] == 'u';
            return item;
        }
        if (word == "if") return ifItem();
        if (word == "select") return selectItem(start);
        if (word == "break" || word == "continue") {
            item.kind = word == "break" ? ItemKind::Break : ItemKind::Continue;
            return item;
        }
        if (word == "mfn") {
            item.kind = ItemKind::MfnText;
            item.number = 6;
            if (take('(')) {
                item.number = std::min(integer(kErrorSyntax, "width of mfn"), 64);
                expect(')', kErrorSyntax, "after the width of mfn");
            }
            return item;
        }
        if (word == "ref") {
            item.kind = ItemKind::Ref;
            expect('(', kErrorSyntax, "after ref");
            item.exprs.push_back(numberExpr());
            expect(',', kErrorArguments, "after the MFN of ref");
            // ref() formats another record: a group inside it is not nested in ours.
            const bool inGroup = std::exchange(m_inGroup, false);
            item.body = fullArgument("ref");
            m_inGroup = inGroup;
            return item;
        }
        if (word == "newline") {
            item.kind = ItemKind::SetNewLine;
            expect('(', kErrorSyntax, "after newline");
            item.exprs.push_back(renderExpr(fullArgument("newline")));
            return item;
        }
        if (word == "lw") {
            item.kind = ItemKind::SetLineWidth;
            expect('(', kErrorSyntax, "after lw");
            item.exprs.push_back(numberExpr());
            expect(')', kErrorParenthesisExpected, "after the line width");
            return item;
        }
        if (isTextFunction(word)) {
            m_pos = start;
            item.kind = ItemKind::Text;
            item.exprs.push_back(textFunction());
            return item;
        }
        if (isNumericFunction(word) || word == "p" || word == "a")
            failAt(kErrorUnexpected, start,
                   "'" + word + "' gives a number or a truth value and cannot be printed here");
        if (word.empty()) fail(kErrorSyntax, "unexpected character");
        failAt(kErrorSyntax, start, "unknown command '" + word + "'");
    }

    [[noreturn]] void unexpected(const std::string& where) {
        skipBlanks();
        std::string word = peekWord();
        if (!word.empty()) fail(kErrorUnexpected, "'" + word + "' is not expected " + where);
        fail(kErrorUnexpected, std::string("'") + peek() + "' is not expected " + where);
    }

    // if -> 'if' condition 'then' items ['else' items] 'fi'
    //   ('if' already taken)
    Item ifItem() {
        Item item;
        item.kind = ItemKind::If;
        item.exprs.push_back(condition());
        skipBlanks();
        if (peekWord() != "then") fail(kErrorThenExpected, "'then' expected after the condition");
        takeWord("then");
        item.body = parseItems(ListKind::Full);
        skipBlanks();
        if (peekWord() == "else") {
            takeWord("else");
            item.elseBody = parseItems(ListKind::Full);
            skipBlanks();
        }
        if (peekWord() != "fi") {
            if (atEnd() || peek() == ')') fail(kErrorFiExpected, "'fi' expected to close 'if'");
            unexpected("in 'if'");
        }
        takeWord("fi");
        return item;
    }

    // select -> 'select' operand { 'case' operand ':' items | 'elsecase' items } 'endsel'
    //   ('select' already taken; every case value has the selector's type)
    Item selectItem(std::size_t start) {
        Item item;
        item.kind = ItemKind::Select;
        item.exprs.push_back(operand());
        const ExprType type = item.exprs.front().type;
        for (;;) {
            skipBlanks();
            std::string word = peekWord();
            if (word == "case") {
                takeWord(word);
                skipBlanks();
                const std::size_t valueAt = m_pos;
                SelectCase entry{operand(), {}};
                if (entry.value.type != type)
                    failAt(kErrorTypeMismatch, valueAt, "case value and select value differ in type");
                expect(':', kErrorSyntax, "after the case value");
                entry.body = parseItems(ListKind::Full);
                item.cases.push_back(std::move(entry));
            } else if (word == "elsecase") {
                takeWord(word);
                item.elseBody = parseItems(ListKind::Full);
            } else if (word == "endsel") {
                takeWord(word);
                return item;
            } else {
                failAt(kErrorSelectWithoutEndsel, start, "'select' is not closed with 'endsel'");
            }
        }
    }

    // ---- expressions ------------------------------------------------------

    static bool isTextFunction(const std::string& word) {
        return word == "s" || word == "left" || word == "right" || word == "mid" || word == "replace" || word == "f";
    }

    Expr renderExpr(Items items) {
        Expr expr;
        expr.kind = ExprKind::Render;
        expr.type = ExprType::Text;
        expr.items = std::make_shared<const Items>(std::move(items));
        return expr;
    }

    // The rest of a function's arguments: a whole format up to ')'.
    // fullArgument -> items ')'
    Items fullArgument(const std::string& function) {
        Items items = parseItems(ListKind::Full);
        skipBlanks();
        if (atEnd()) fail(kErrorParenthesisExpected, "')' expected to close " + function + "(");
        if (peek() != ')') unexpected("in " + function + "(");
        ++m_pos;
        return items;
    }

    // One argument of a function, up to ',' or ')': a piece of format.
    // compactText -> items   (a compact list, not empty)
    Expr compactText() {
        skipBlanks();
        const std::size_t start = m_pos;
        Items items = parseItems(ListKind::Compact);
        if (items.empty()) failAt(kErrorUnexpected, start, "text argument expected");
        return renderExpr(std::move(items));
    }

    void argumentSeparator() {
        skipBlanks();
        if (peek() != ',') fail(kErrorArguments, "',' and a further argument expected");
        ++m_pos;
    }
    // closeArguments -> ')'   (a ',' here is one argument too many)
    void closeArguments(const std::string& function) {
        skipBlanks();
        if (peek() == ',') fail(kErrorArguments, "too many arguments for " + function + "(");
        if (peek() != ')') fail(kErrorParenthesisExpected, "')' expected to close " + function + "(");
        ++m_pos;
    }

    // textFunction -> 's' '(' fullArgument
    //               | 'f' '(' number [',' number [',' number]] ')'
    //               | ('left' | 'right') '(' compactText ',' number ')'
    //               | 'mid' '(' compactText ',' number ',' number ')'
    //               | 'replace' '(' compactText ',' compactText ',' compactText ')'
    Expr textFunction() {
        DepthGuard guard(*this);
        std::string word = peekWord();
        takeWord(word);
        expect('(', kErrorSyntax, "after " + word);
        Expr expr;
        expr.type = ExprType::Text;
        if (word == "s") return renderExpr(fullArgument("s"));
        if (word == "f") {
            expr.kind = ExprKind::FormatNumber;
            skipBlanks();
            if (peek() == ')') fail(kErrorFormatNumberArgument, "f() needs a number");
            expr.args.push_back(numberExpr());
            for (int i = 0; i < 2 && take(','); ++i) expr.args.push_back(numberExpr());
            closeArguments(word);
            return expr;
        }
        expr.kind = word == "left" ? ExprKind::Left : word == "right" ? ExprKind::Right
                    : word == "mid"  ? ExprKind::Mid : ExprKind::Replace;
        expr.args.push_back(compactText());
        if (expr.kind == ExprKind::Replace) {
            argumentSeparator();
            expr.args.push_back(compactText());
            argumentSeparator();
            expr.args.push_back(compactText());
        } else {
            argumentSeparator();
            expr.args.push_back(numberExpr());
            if (expr.kind == ExprKind::Mid) {
                argumentSeparator();
                expr.args.push_back(numberExpr());
            }
        }
        closeArguments(word);
        return expr;
    }

    // number -> operators(Number, 1)
    Expr numberExpr() { return operatorExpr(ExprType::Number); }

    // Both kinds of operator expression nest once per call, however many
    // precedence levels they have.
    Expr operatorExpr(ExprType type) {
        DepthGuard guard(*this);
        return operatorLevel(type, 1);
    }

    // operators(type, level) -> operand { operator(type, level) operand }
    //   where operand is operators(type, level + 1), or below the tightest
    //   level factor (numbers) or negation (truth values).
    Expr operatorLevel(ExprType type, int level) {
        auto operand = [&] {
            if (level < kTightestLevel) return operatorLevel(type, level + 1);
            return type == ExprType::Number ? factor() : negation();
        };
        Expr left = operand();
        while (const BinaryOperator* op = takeOperator(type, level)) {
            Expr expr;
            expr.kind = op->kind;
            expr.type = type;
            expr.args.push_back(std::move(left));
            expr.args.push_back(operand());
            left = std::move(expr);
        }
        return left;
    }

    // The operator of this type and level that comes next, taken; none when
    // something else follows. A word operator must be the whole word.
    const BinaryOperator* takeOperator(ExprType type, int level) {
        skipBlanks();
        for (const BinaryOperator& op : kBinaryOperators) {
            if (op.type != type || op.level != level) continue;
            const bool matches =
                isLetter(op.spelling.front()) ? peekWord() == op.spelling : peek() == op.spelling.front();
            if (!matches) continue;
            m_pos += op.spelling.size();
            return &op;
        }
        return nullptr;
    }

    // factor -> constant | '(' number ')' | 'iocc' | 'mfn' | 'maxmfn'
    //         | 'nocc' '(' 'v' selector ')' | 'instr' '(' compactText ',' compactText ')'
    //         | ('val' | 'size' | 'rsum' | 'rmax' | 'rmin' | 'ravr' | 'l' | 'npost') '(' fullArgument
    Expr factor() {
        DepthGuard guard(*this);
        skipBlanks();
        const std::size_t start = m_pos;
        Expr expr;
        expr.type = ExprType::Number;
        if (isDigit(peek()) || (peek() == '.' && isDigit(peek(1)))) return numberLiteral();
        if (take('(')) {
            expr = numberExpr();
            expect(')', kErrorParenthesisExpected, "to close the parenthesis");
            return expr;
        }
        std::string word = peekWord();
        if (word.empty()) fail(kErrorNumberExpected, "number expected");
        if (!isNumericFunction(word)) {
            if (word == "v" || isTextFunction(word))
                failAt(kErrorTypeMismatch, start, "text where a number is expected (use val())");
            failAt(kErrorSyntax, start, "unknown function '" + word + "'");
        }
        takeWord(word);
        if (word == "iocc") { expr.kind = ExprKind::Iocc; return expr; }
        if (word == "mfn") { expr.kind = ExprKind::Mfn; return expr; }
        if (word == "maxmfn") { expr.kind = ExprKind::MaxMfn; return expr; }
        expect('(', kErrorSyntax, "after " + word);
        if (word == "nocc") {
            expr.kind = ExprKind::Nocc;
            skipBlanks();
            std::string v = peekWord();
            if (v != "v") fail(kErrorFieldSelector, "field selector expected in nocc()");
            expr.field = selector(v, m_pos);
            expect(')', kErrorParenthesisExpected, "to close nocc(");
            return expr;
        }
        if (word == "instr") {
            expr.kind = ExprKind::Instr;
            expr.args.push_back(compactText());
            argumentSeparator();
            expr.args.push_back(compactText());
            closeArguments(word);
            return expr;
        }
        expr.kind = word == "val"    ? ExprKind::Val
                    : word == "size" ? ExprKind::Size
                    : word == "rsum" ? ExprKind::RangeSum
                    : word == "rmax" ? ExprKind::RangeMax
                    : word == "rmin" ? ExprKind::RangeMin
                    : word == "ravr" ? ExprKind::RangeAverage
                    : word == "l"    ? ExprKind::Lookup
                                     : ExprKind::Postings;
        expr.args.push_back(renderExpr(fullArgument(word)));
        return expr;
    }

    // constant -> (digit {digit} ['.' digit {digit}] | '.' digit {digit})
    //             [('e' | 'E') ['+' | '-'] digit {digit}]
    Expr numberLiteral() {
        const std::size_t start = m_pos;
        bool integer = true;
        while (isDigit(peek())) ++m_pos;
        if (peek() == '.' && isDigit(peek(1))) {
            integer = false;
            ++m_pos;
            while (isDigit(peek())) ++m_pos;
        }
        if ((peek() == 'e' || peek() == 'E') &&
            (isDigit(peek(1)) || ((peek(1) == '+' || peek(1) == '-') && isDigit(peek(2))))) {
            integer = false;
            m_pos += 2;
            while (isDigit(peek())) ++m_pos;
        }
        Expr expr;
        expr.kind = ExprKind::Constant;
        expr.type = ExprType::Number;
        expr.integer = integer;
        expr.number = std::strtod(std::string(m_text.substr(start, m_pos - start)).c_str(), nullptr);
        return expr;
    }

    // A comparison operand: a number expression or a piece of format.
    // operand -> number | compactText
    Expr operand() {
        skipBlanks();
        const char c = peek();
        if (isDigit(c) || c == '(' || (c == '.' && isDigit(peek(1))) || isNumericFunction(peekWord()))
            return numberExpr();
        return compactText();
    }

    // condition -> operators(Truth, 1)
    Expr condition() { return operatorExpr(ExprType::Truth); }

    // negation -> 'not' negation | comparison
    Expr negation() {
        DepthGuard guard(*this);
        skipBlanks();
        if (peekWord() == "not") {
            takeWord("not");
            Expr expr;
            expr.kind = ExprKind::Not;
            expr.type = ExprType::Truth;
            expr.args.push_back(negation());
            return expr;
        }
        return primaryCondition();
    }

    // Where the parenthesis opened at `open` closes (literals skipped), or the
    // end of the text.
    std::size_t closingParenthesis(std::size_t open) const {
        int depth = 0;
        for (std::size_t i = open; i < m_text.size(); ++i) {
            const char c = m_text[i];
            if (c == '\'' || c == '"' || c == '|') {
                const std::size_t close = m_text.find(c, i + 1);
                if (close == std::string_view::npos) break;
                i = close;
            } else if (c == '(') {
                ++depth;
            } else if (c == ')' && --depth == 0) {
                return i;
            }
        }
        return m_text.size();
    }

    // Whether a parenthesis closing at `close` is part of a number expression
    // such as (2+3)*4 > 9 rather than a parenthesised condition.
    bool numberFollows(std::size_t close) const {
        std::size_t at = close + 1;
        while (at < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[at]))) ++at;
        return at < m_text.size() && std::string_view("=<>:+-*/").find(m_text[at]) != std::string_view::npos;
    }

    // comparison -> '(' condition ')' | ('p' | 'a') '(' 'v' selector ')'
    //             | operand (':' | '=' | '<>' | '<' | '<=' | '>' | '>=') operand
    //   A '(' opens a condition unless an operator follows its ')', which
    //   makes it part of a number: (2+3)*4 > 9.
    Expr primaryCondition() {
        skipBlanks();
        if (peek() == '(' && !numberFollows(closingParenthesis(m_pos))) {
            ++m_pos;
            Expr inner = condition();
            expect(')', kErrorConditionNotClosed, "to close the condition");
            return inner;
        }
        std::string word = peekWord();
        if (word == "p" || word == "a") {
            std::size_t save = m_pos;
            takeWord(word);
            if (take('(')) {
                Expr expr;
                expr.kind = word == "p" ? ExprKind::Present : ExprKind::Absent;
                expr.type = ExprType::Truth;
                skipBlanks();
                std::string v = peekWord();
                if (v != "v") fail(kErrorFieldSelector, "field selector expected in " + word + "()");
                expr.field = selector(v, m_pos);
                expect(')', kErrorParenthesisExpected, "to close " + word + "(");
                return expr;
            }
            m_pos = save;
        }
        Expr left = operand();
        skipBlanks();
        Expr expr;
        expr.type = ExprType::Truth;
        const char c = peek();
        if (c == ':') {
            ++m_pos;
            expr.kind = ExprKind::Contains;
        } else if (c == '=' || c == '<' || c == '>') {
            ++m_pos;
            expr.kind = ExprKind::Compare;
            if (c == '=') expr.op = CompareOp::Equal;
            else if (c == '<' && peek() == '>') { ++m_pos; expr.op = CompareOp::NotEqual; }
            else if (c == '<' && peek() == '=') { ++m_pos; expr.op = CompareOp::LessEqual; }
            else if (c == '>' && peek() == '=') { ++m_pos; expr.op = CompareOp::GreaterEqual; }
            else expr.op = c == '<' ? CompareOp::Less : CompareOp::Greater;
        } else {
            fail(kErrorOperatorExpected, "comparison operator expected in the condition");
        }
        skipBlanks();
        const std::size_t rightAt = m_pos;
        Expr right = operand();
        if (right.type != left.type || (expr.kind == ExprKind::Contains && left.type != ExprType::Text))
            failAt(kErrorTypeMismatch, rightAt, "text and numbers cannot be compared (use val())");
        expr.args.push_back(std::move(left));
        expr.args.push_back(std::move(right));
        return expr;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    int m_depth = 0;
    bool m_inGroup = false;
};

}  // namespace

Result<std::shared_ptr<const CompiledFormat>> compileFormat(std::string_view text) {
    try {
        auto compiled = std::make_shared<CompiledFormat>();
        compiled->text = std::string(text);
        compiled->items = Compiler(text).compileAll();
        return std::shared_ptr<const CompiledFormat>(std::move(compiled));
    } catch (const SyntaxError& error) {
        int line = 1;
        int column = 1;
        for (std::size_t i = 0; i < error.position && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        Error result;
        result.code = error.code;
        result.line = line;
        result.column = column;
        result.message = "Format error at line " + std::to_string(line) + ", column " + std::to_string(column) +
                         ": " + error.message + ".";
        return result;
    }
}

}  // namespace vb::isis::format
