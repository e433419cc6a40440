// The advisor's rules (see semantic_mistake.h for the protocol). Lengths
// count characters (code points) of the text trimmed of blanks, tabs and
// line breaks. Words are split as spelling/words.h describes. The spelling
// rule lives in spell_mistake.h.
#pragma once

#include "advisor/action_verbs.h"
#include "advisor/semantic_mistake.h"

#include <optional>
#include <string>
#include <vector>

namespace vb::advisor {

// Kept when the trimmed text has at most TextSize characters.
class CLongText final : public ISemanticMistake {
public:
    CLongText(ReporterPtr error, ReporterPtr normal, int textSize);
    bool isOk(std::string_view text) override;
    int TextSize() const { return m_textSize; }

private:
    int m_textSize;
};

// Kept when the trimmed text has more than TextSize characters.
class CShortText final : public ISemanticMistake {
public:
    CShortText(ReporterPtr error, ReporterPtr normal, int textSize);
    bool isOk(std::string_view text) override;
    int TextSize() const { return m_textSize; }

private:
    int m_textSize;
};

enum class Comparison { Exact = 0, CaseInsensitive = 1 };

// Kept when ForbiddenSubString does not occur in the text.
class CSubstringMistake final : public ISemanticMistake {
public:
    CSubstringMistake(ReporterPtr error, ReporterPtr normal, std::string forbidden,
                      Comparison comparison = Comparison::CaseInsensitive);
    bool isOk(std::string_view text) override;

private:
    std::string m_forbidden;  // lower-cased when the comparison ignores case
    Comparison m_comparison;
};

// Kept when none of the forbidden characters occurs in the trimmed text.
// The answer for the last trimmed text is remembered.
class CCharSetMistake final : public ISemanticMistake {
public:
    CCharSetMistake(ReporterPtr error, ReporterPtr normal, std::string_view characters);
    bool isOk(std::string_view text) override;

private:
    bool Test(std::string_view trimmed) const;

    std::u32string m_characters;
    std::optional<std::string> m_lastText;
    bool m_lastAnswer = true;
};

// Kept when the text speaks in the first person as a reader hears it: the
// word "I" (capital only, also in "I'm", "I've", "I'd", "I'll") anywhere, and
// "my" or "me" in any case after the first word. Words are cut at blanks,
// tabs and line breaks and stripped of quotes and punctuation around them,
// so "(me)" and "me," count and "AI" or "Maine" do not; "ME" in capitals is
// read as an abbreviation ("ME markets").
class CPronounMistake final : public ISemanticMistake {
public:
    using ISemanticMistake::ISemanticMistake;
    bool isOk(std::string_view text) override;
};

// Kept when nothing in the text is set out as a list: no line starts (after
// blanks) with one of "* · • > # - – ▪ ◦ ‣" followed by a blank or tab, and
// no "•" or "·" nor a lone "*" stands inside a line. The marks as parts of
// words ("C#", "#42", "-3%", "2 > 1" aside) are not bullets.
class CBulletMistake final : public ISemanticMistake {
public:
    using ISemanticMistake::ISemanticMistake;
    bool isOk(std::string_view text) override;
};

// Kept when the text holds at most MaxLines - 1 CR LF pairs.
class CTooManyLines final : public ISemanticMistake {
public:
    CTooManyLines(ReporterPtr error, ReporterPtr normal, int maxLines);
    bool isOk(std::string_view text) override;

private:
    int m_maxLines;
};

// Kept when at least one word of the text, lower-cased, is in the set.
class CLacksWords final : public ISemanticMistake {
public:
    CLacksWords(ReporterPtr error, ReporterPtr normal, std::shared_ptr<const WordSet> words);
    bool isOk(std::string_view text) override;

private:
    std::shared_ptr<const WordSet> m_words;
};

// Kept when at least one word of the text is a number ("2004", "$300",
// "15%", "-3").
class CLackOfNumericStatements final : public ISemanticMistake {
public:
    using ISemanticMistake::ISemanticMistake;
    bool isOk(std::string_view text) override;
};

// Always kept; its reporters are null reporters.
class CNullSemanticMistake final : public ISemanticMistake {
public:
    CNullSemanticMistake();
    bool isOk(std::string_view) override { return true; }
};

// An ordered collection of rules, kept when every rule is kept. Only the
// composite reports a passing text: the rules added get the null reporter as
// their normal reporter. A failed check remembers the first rule broken;
// Report and ErrorReporter then speak for that rule.
class CMistakeComposite final : public ISemanticMistake {
public:
    explicit CMistakeComposite(ReporterPtr normalReporter);

    void Add(RulePtr rule);
    bool isOk(std::string_view text) override;
    void Report() override;
    const ReporterPtr& ErrorReporter() const override;

    std::size_t Count() const { return m_rules.size(); }
    const ISemanticMistake& Rule(std::size_t index) const { return *m_rules[index]; }
    ISemanticMistake& Rule(std::size_t index) { return *m_rules[index]; }
    // The rule the last failed check stopped at; nullptr after a passing one.
    const ISemanticMistake* CurrentRule() const { return m_current; }

private:
    std::vector<RulePtr> m_rules;
    ISemanticMistake* m_current = nullptr;
    CNullSemanticMistake m_nullRule;
};

// True when the reporter does nothing (a CNullReport).
bool IsNullReporter(const ReporterPtr& reporter);

// Line breaks as a Windows text box gives them: every LF not preceded by CR
// becomes CR LF. The rules see box texts in this form.
std::string ToCrLf(std::string_view text);

}  // namespace vb::advisor
