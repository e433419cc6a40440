#include "isis/search_parser.h"

#include <cctype>
#include <optional>

#include "isis/btree_layout.h"
#include "isis/fst_characters.h"

namespace vb::isis {

namespace {

bool equalsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != word[i]) return false;
    return true;
}

// How tightly each binary operator binds: a higher level binds tighter, and
// the operators of one level group left to right.
struct Precedence {
    SearchOperator op;
    int level;
};
constexpr Precedence kPrecedence[] = {
    {SearchOperator::Or, 1},
    {SearchOperator::And, 2},
    {SearchOperator::AndNot, 2},
    {SearchOperator::SameField, 3},
    {SearchOperator::SameOccurrence, 3},
};
constexpr int kLoosestLevel = 1;
constexpr int kTightestLevel = 3;

constexpr int levelOf(SearchOperator op) {
    for (const Precedence& entry : kPrecedence)
        if (entry.op == op) return entry.level;
    return 0;
}

class Parser {
public:
    Parser(std::string_view text, KeyFolding folding) : m_text(text), m_folding(folding) {}

    // expression = level-1 END
    Result<std::unique_ptr<SearchNode>> parse() {
        auto node = parseLevel(kLoosestLevel);
        if (!m_error.message.empty()) return m_error;
        skipBlanks();
        if (m_pos < m_text.size()) return fail(m_text[m_pos] == ')' ? "A \")\" has no matching \"(\"."
                                                                 : "An operator is expected here.");
        return node;
    }

private:
    struct Operator {
        SearchOperator op;
        std::size_t length;  // characters it takes, blanks before it excluded
    };

    Error fail(const std::string& what) {
        if (m_error.message.empty())
            m_error = Error{"Search expression error at column " + std::to_string(m_pos + 1) + ": " + what, 0, 1,
                            static_cast<int>(m_pos + 1)};
        return m_error;
    }

    void skipBlanks() {
        while (m_pos < m_text.size() && m_text[m_pos] == ' ') ++m_pos;
    }

    std::string_view wordAt(std::size_t pos) const {
        std::size_t end = pos;
        while (end < m_text.size() && m_text[end] != ' ') ++end;
        return m_text.substr(pos, end - pos);
    }

    // An operator word counts only when blanks surround it.
    bool operatorWordAt(std::size_t pos, std::string_view word) const {
        return pos > 0 && m_text[pos - 1] == ' ' && equalsIgnoringCase(wordAt(pos), word) &&
               pos + word.size() < m_text.size();
    }

    // The operator that starts at `pos` (blanks already skipped), if any:
    //   operator = "+" | "*" | "^" | "(G)" | "(F)" | "OR" | "AND" | "AND" "NOT"
    // (any case; a word only between blanks).
    std::optional<Operator> operatorAt(std::size_t pos) const {
        if (pos >= m_text.size()) return std::nullopt;
        switch (m_text[pos]) {
            case '+': return Operator{SearchOperator::Or, 1};
            case '*': return Operator{SearchOperator::And, 1};
            case '^': return Operator{SearchOperator::AndNot, 1};
            default: break;
        }
        if (m_text.size() - pos >= 3 && m_text[pos] == '(' && m_text[pos + 2] == ')') {
            const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(m_text[pos + 1])));
            if (kind == 'G') return Operator{SearchOperator::SameField, 3};
            if (kind == 'F') return Operator{SearchOperator::SameOccurrence, 3};
        }
        if (operatorWordAt(pos, "OR")) return Operator{SearchOperator::Or, 2};
        if (operatorWordAt(pos, "AND")) {
            std::size_t next = pos + 3;
            while (next < m_text.size() && m_text[next] == ' ') ++next;
            if (operatorWordAt(next, "NOT")) return Operator{SearchOperator::AndNot, next + 3 - pos};
            return Operator{SearchOperator::And, 3};
        }
        return std::nullopt;
    }

    // Takes the operator at the current position when it binds at `level`.
    std::optional<Operator> takeOperator(int level) {
        const std::size_t start = m_pos;
        skipBlanks();
        auto found = operatorAt(m_pos);
        if (found && levelOf(found->op) == level) {
            m_pos += found->length;
            return found;
        }
        m_pos = start;
        return std::nullopt;
    }

    std::unique_ptr<SearchNode> combine(SearchOperator op, std::unique_ptr<SearchNode> left,
                                        std::unique_ptr<SearchNode> right) {
        auto node = std::make_unique<SearchNode>();
        node->op = op;
        node->left = std::move(left);
        node->right = std::move(right);
        return node;
    }

    // level-n = level-(n+1) { operator-of-level-n level-(n+1) }
    // level-(tightest+1) = primary
    // with the levels of kPrecedence: "+" / "*" "^" / "(G)" "(F)".
    std::unique_ptr<SearchNode> parseLevel(int level) {
        if (level > kTightestLevel) return parsePrimary();
        auto left = parseLevel(level + 1);
        while (left) {
            auto op = takeOperator(level);
            if (!op) break;
            auto right = parseLevel(level + 1);
            if (!right) return nullptr;
            left = combine(op->op, std::move(left), std::move(right));
        }
        return left;
    }

    // primary = "(" expression ")" | term
    std::unique_ptr<SearchNode> parsePrimary() {
        skipBlanks();
        if (++m_depth > kMaxDepth) {
            fail("The expression is nested too deeply.");
            return nullptr;
        }
        struct DepthGuard {
            int& depth;
            ~DepthGuard() { --depth; }
        } guard{m_depth};
        if (m_pos >= m_text.size()) {
            fail("A search term is missing.");
            return nullptr;
        }
        if (m_text[m_pos] == '(' && !operatorAt(m_pos)) {
            ++m_pos;
            auto inner = parseLevel(kLoosestLevel);
            if (!inner) return nullptr;
            skipBlanks();
            if (m_pos >= m_text.size() || m_text[m_pos] != ')') {
                fail("A \")\" is missing.");
                return nullptr;
            }
            ++m_pos;
            return inner;
        }
        return parseTerm();
    }

    // term      = ( '"' { any but '"' } '"' | word-text ) [ "$" ] [ qualifier ]
    // word-text = characters up to an operator, "(", ")", '"' or "/(";
    //             a final "$" is the truncation mark, trailing blanks drop
    std::unique_ptr<SearchNode> parseTerm() {
        const std::size_t start = m_pos;
        if (++m_terms > kMaxTerms) {
            fail("The expression has too many terms.");
            return nullptr;
        }
        std::string text;
        bool quoted = false;
        if (m_text[m_pos] == '"') {
            const std::size_t close = m_text.find('"', m_pos + 1);
            if (close == std::string_view::npos) {
                fail("A closing quote is missing.");
                return nullptr;
            }
            text = std::string(m_text.substr(m_pos + 1, close - m_pos - 1));
            m_pos = close + 1;
            quoted = true;
        } else {
            while (m_pos < m_text.size() && !endsUnquotedTerm(m_pos)) ++m_pos;
            text = std::string(m_text.substr(start, m_pos - start));
            while (!text.empty() && text.back() == ' ') text.pop_back();
        }
        auto node = std::make_unique<SearchNode>();
        SearchTerm& term = node->term;
        if (m_pos < m_text.size() && m_text[m_pos] == '$' && quoted) {
            ++m_pos;
            term.truncated = true;
        } else if (!quoted && !text.empty() && text.back() == '$') {
            text.pop_back();
            term.truncated = true;
        }
        if (text.empty() || (!quoted && text.find_first_not_of(' ') == std::string::npos)) {
            m_pos = start;
            fail("A search term is missing.");
            return nullptr;
        }
        if (m_folding == KeyFolding::Unicode) {
            term.key = indexKey(text, m_folding);
        } else {
            term.key = isisUpperCase(text);
            if (!quoted && term.key.size() > static_cast<std::size_t>(btree::kLongKeyLength))
                term.key.resize(btree::kLongKeyLength);
        }
        if (m_pos + 1 < m_text.size() && m_text[m_pos] == '/' && m_text[m_pos + 1] == '(')
            if (!parseQualifier(term.ids)) return nullptr;
        return node;
    }

    // Whether an unquoted term stops at `pos`.
    bool endsUnquotedTerm(std::size_t pos) const {
        const char c = m_text[pos];
        if (c == '+' || c == '*' || c == '^' || c == '(' || c == ')' || c == '"') return true;
        if (c == '/' && pos + 1 < m_text.size() && m_text[pos + 1] == '(') return true;
        if (c != ' ') return false;
        std::size_t next = pos;
        while (next < m_text.size() && m_text[next] == ' ') ++next;
        return next == m_text.size() || operatorAt(next).has_value();
    }

    // qualifier = "/(" number { "," number } ")"   (blanks allowed inside)
    bool parseQualifier(std::vector<int>& ids) {
        m_pos += 2;  // "/("
        for (;;) {
            skipBlanks();
            const std::size_t digits = m_pos;
            long value = 0;
            while (m_pos < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_pos]))) {
                value = value * 10 + (m_text[m_pos] - '0');
                if (value > btree::kMaxId) {
                    fail("A field number is too large.");
                    return false;
                }
                ++m_pos;
            }
            if (m_pos == digits) {
                fail("A field number is expected.");
                return false;
            }
            ids.push_back(static_cast<int>(value));
            skipBlanks();
            if (m_pos < m_text.size() && m_text[m_pos] == ',') {
                ++m_pos;
                continue;
            }
            if (m_pos < m_text.size() && m_text[m_pos] == ')') {
                ++m_pos;
                return true;
            }
            fail("A \",\" or \")\" is expected in the field list.");
            return false;
        }
    }

    static constexpr int kMaxDepth = 200;
    static constexpr int kMaxTerms = 5000;
    int m_terms = 0;
    std::string_view m_text;
    KeyFolding m_folding;
    std::size_t m_pos = 0;
    int m_depth = 0;
    Error m_error;
};

}  // namespace

Result<std::unique_ptr<SearchNode>> parseSearchExpression(std::string_view expression, KeyFolding folding) {
    return Parser(expression, folding).parse();
}

}  // namespace vb::isis
