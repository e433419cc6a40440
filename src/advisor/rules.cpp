#include "advisor/rules.h"

#include "advisor/reporters.h"
#include "advisor/text_case.h"
#include "foundation/text_util.h"
#include "foundation/utf8.h"
#include "spelling/words.h"

namespace vb::advisor {

namespace {

std::size_t TrimmedLength(std::string_view text) { return foundation::CodePointCount(foundation::TrimEx(text)); }

bool IsNumber(std::string_view word) {
    if (!word.empty() && (word.front() == '$' || word.front() == '+' || word.front() == '-')) word.remove_prefix(1);
    if (!word.empty() && word.back() == '%') word.remove_suffix(1);
    if (word.empty()) return false;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The pieces of text between blanks, tabs and line breaks.
std::vector<std::string_view> BlankSeparated(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && IsBlank(text[at])) ++at;
        const std::size_t start = at;
        while (at < text.size() && !IsBlank(text[at])) ++at;
        if (at > start) pieces.push_back(text.substr(start, at - start));
    }
    return pieces;
}

// A piece without the quotes and punctuation a writer puts around a word.
std::string_view BareWord(std::string_view piece) {
    static constexpr std::string_view kOpening[] = {"(", "[", "\"", "'", "\u201C", "\u2018"};
    static constexpr std::string_view kClosing[] = {")", "]", "\"", "'", "\u201D", "\u2019", ",", ".",
                                                    ";", ":", "!", "?"};
    for (bool stripped = true; stripped && !piece.empty();) {
        stripped = false;
        for (std::string_view mark : kOpening)
            if (piece.starts_with(mark)) piece.remove_prefix(mark.size()), stripped = true;
        for (std::string_view mark : kClosing)
            if (piece.ends_with(mark)) piece.remove_suffix(mark.size()), stripped = true;
    }
    return piece;
}

bool IsFirstPersonI(std::string_view word) {
    if (word == "I") return true;
    for (std::string_view apostrophe : {std::string_view("'"), std::string_view("\u2019")}) {
        if (!word.starts_with("I") || word.substr(1, apostrophe.size()) != apostrophe) continue;
        const std::string rest = LowerCase(word.substr(1 + apostrophe.size()));
        if (rest == "m" || rest == "ve" || rest == "d" || rest == "ll") return true;
    }
    return false;
}

// The lines of a text (CR LF, CR or LF end a line).
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t at = 0; at <= text.size(); ++at) {
        if (at < text.size() && text[at] != '\r' && text[at] != '\n') continue;
        lines.push_back(text.substr(start, at - start));
        if (at + 1 < text.size() && text[at] == '\r' && text[at + 1] == '\n') ++at;
        start = at + 1;
    }
    return lines;
}

bool StartsAsListItem(std::string_view line) {
    static constexpr std::string_view kMarks[] = {"*", "\u00B7", "\u2022", ">", "#", "-", "\u2013",
                                                  "\u25AA", "\u25E6", "\u2023"};
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    for (std::string_view mark : kMarks) {
        if (!line.starts_with(mark)) continue;
        const std::string_view after = line.substr(mark.size());
        if (!after.empty() && (after.front() == ' ' || after.front() == '\t')) return true;
    }
    return false;
}

bool HasInlineBullet(std::string_view line) {
    if (line.find("\u2022") != std::string_view::npos || line.find("\u00B7") != std::string_view::npos) return true;
    for (std::string_view piece : BlankSeparated(line))
        if (piece == "*") return true;
    return false;
}

}  // namespace

bool CPronounMistake::isOk(std::string_view text) {
    const std::vector<std::string_view> pieces = BlankSeparated(text);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string_view word = BareWord(pieces[i]);
        if (IsFirstPersonI(word)) return Verdict(false);
        if (i == 0 || word == "ME") continue;
        const std::string lower = LowerCase(word);
        if (lower == "my" || lower == "me") return Verdict(false);
    }
    return Verdict(true);
}

bool CBulletMistake::isOk(std::string_view text) {
    for (std::string_view line : Lines(text))
        if (StartsAsListItem(line) || HasInlineBullet(line)) return Verdict(false);
    return Verdict(true);
}

CLongText::CLongText(ReporterPtr error, ReporterPtr normal, int textSize)
    : ISemanticMistake(std::move(error), std::move(normal)), m_textSize(textSize) {}

bool CLongText::isOk(std::string_view text) {
    return Verdict(TrimmedLength(text) <= static_cast<std::size_t>(m_textSize));
}

CShortText::CShortText(ReporterPtr error, ReporterPtr normal, int textSize)
    : ISemanticMistake(std::move(error), std::move(normal)), m_textSize(textSize) {}

bool CShortText::isOk(std::string_view text) {
    return Verdict(TrimmedLength(text) > static_cast<std::size_t>(m_textSize));
}

CSubstringMistake::CSubstringMistake(ReporterPtr error, ReporterPtr normal, std::string forbidden, Comparison comparison)
    : ISemanticMistake(std::move(error), std::move(normal)),
      m_forbidden(comparison == Comparison::CaseInsensitive ? LowerCase(forbidden) : std::move(forbidden)),
      m_comparison(comparison) {}

bool CSubstringMistake::isOk(std::string_view text) {
    if (m_comparison == Comparison::Exact) return Verdict(text.find(m_forbidden) == std::string_view::npos);
    return Verdict(LowerCase(text).find(m_forbidden) == std::string::npos);
}

CCharSetMistake::CCharSetMistake(ReporterPtr error, ReporterPtr normal, std::string_view characters)
    : ISemanticMistake(std::move(error), std::move(normal)) {
    std::string trimmed = foundation::TrimEx(characters);
    std::size_t pos = 0;
    while (pos < trimmed.size()) m_characters.push_back(foundation::NextCodePoint(trimmed, pos));
}

bool CCharSetMistake::isOk(std::string_view text) {
    std::string trimmed = foundation::TrimEx(text);
    if (!m_lastText || *m_lastText != trimmed) {
        m_lastAnswer = Test(trimmed);
        m_lastText = std::move(trimmed);
    }
    return Verdict(m_lastAnswer);
}

bool CCharSetMistake::Test(std::string_view trimmed) const {
    std::size_t pos = 0;
    while (pos < trimmed.size()) {
        if (m_characters.find(foundation::NextCodePoint(trimmed, pos)) != std::u32string::npos) return false;
    }
    return true;
}

CTooManyLines::CTooManyLines(ReporterPtr error, ReporterPtr normal, int maxLines)
    : ISemanticMistake(std::move(error), std::move(normal)), m_maxLines(maxLines) {}

bool CTooManyLines::isOk(std::string_view text) {
    int pairs = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string_view::npos; at = text.find("\r\n", at + 2)) ++pairs;
    return Verdict(pairs <= m_maxLines - 1);
}

CLacksWords::CLacksWords(ReporterPtr error, ReporterPtr normal,
                         std::shared_ptr<const WordSet> words)
    : ISemanticMistake(std::move(error), std::move(normal)), m_words(std::move(words)) {}

bool CLacksWords::isOk(std::string_view text) {
    for (std::string_view word : spelling::SplitWords(text, spelling::WordRuleSeparators())) {
        if (m_words->count(LowerCase(word)) > 0) return Verdict(true);
    }
    return Verdict(false);
}

bool CLackOfNumericStatements::isOk(std::string_view text) {
    for (std::string_view word : spelling::SplitWords(text, spelling::WordRuleSeparators())) {
        if (IsNumber(word)) return Verdict(true);
    }
    return Verdict(false);
}

CNullSemanticMistake::CNullSemanticMistake()
    : ISemanticMistake(std::make_shared<CNullReport>(), std::make_shared<CNullReport>()) {}

CMistakeComposite::CMistakeComposite(ReporterPtr normalReporter)
    : ISemanticMistake(std::make_shared<CNullReport>(), std::move(normalReporter)) {}

void CMistakeComposite::Add(RulePtr rule) {
    if (!IsNullReporter(rule->NormalReporter())) rule->SetNormalReporter(std::make_shared<CNullReport>());
    m_rules.push_back(std::move(rule));
}

bool CMistakeComposite::isOk(std::string_view text) {
    if (m_rules.empty()) return false;
    for (RulePtr& rule : m_rules) {
        if (!rule->isOk(text)) {
            m_current = rule.get();
            return false;
        }
    }
    m_current = nullptr;
    return Verdict(true);
}

void CMistakeComposite::Report() {
    if (m_current) m_current->Report();
    else m_nullRule.Report();
}

const ReporterPtr& CMistakeComposite::ErrorReporter() const {
    return m_current ? m_current->ErrorReporter() : m_nullRule.ErrorReporter();
}

bool IsNullReporter(const ReporterPtr& reporter) {
    return dynamic_cast<const CNullReport*>(reporter.get()) != nullptr;
}

std::string ToCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

}  // namespace vb::advisor
