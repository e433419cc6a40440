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

}  // namespace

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
