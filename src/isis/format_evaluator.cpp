#include "isis/format_evaluator.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "isis/format_text.h"

namespace vb::isis::format {
namespace {

struct EvaluationError {
    std::string message;
};

// The occurrences of every tag of a record, each tag's in directory order.
class FieldIndex {
public:
    struct Entry {
        Tag tag;
        const std::string* value;
    };

    explicit FieldIndex(const Record& record) {
        m_entries.reserve(record.fields().size());
        for (const Field& field : record.fields()) m_entries.push_back({field.tag, &field.value});
        std::stable_sort(m_entries.begin(), m_entries.end(),
                         [](const Entry& a, const Entry& b) { return a.tag < b.tag; });
    }

    std::span<const Entry> occurrences(Tag tag) const {
        auto [first, last] = std::equal_range(m_entries.begin(), m_entries.end(), Entry{tag, nullptr},
                                              [](const Entry& a, const Entry& b) { return a.tag < b.tag; });
        return {first, last};
    }

private:
    std::vector<Entry> m_entries;
};

// The work one evaluation may do, shared by the result and every string a
// function argument builds: each item run, expression evaluated and byte
// written spends one step, so no format runs much longer than a second.
class StepBudget {
public:
    void spend(std::size_t steps) {
        m_spent += steps;
        if (m_spent > kMaxFormatSteps)
            throw EvaluationError{"The format needs too much work (more than " + std::to_string(kMaxFormatSteps) +
                                  " steps) and was stopped."};
    }

private:
    std::size_t m_spent = 0;
};

// Where output goes: the result, or the string a function argument builds.
// Tracks the current line for '/', cN and line wrapping. The current line is
// kept apart from the finished ones, and wrapping moves its start instead
// of inserting into it, so that breaking a long line costs time in
// proportion to the text, never to its square.
class Sink {
public:
    explicit Sink(StepBudget& budget) : m_budget(&budget) {}

    void append(std::string_view text) {
        m_budget->spend(text.size());
        if (m_lineWidth > 0) {
            for (char c : text) appendWrapping(c);
        } else if (std::size_t lf = text.rfind('\n'); lf != std::string_view::npos) {
            finishLine();
            m_text.append(text.substr(0, lf + 1));
            m_line.append(text.substr(lf + 1));
        } else {
            m_line.append(text);
        }
        checkSize(size());
    }
    void newLine() {
        finishLine();
        m_text.append(*m_newline);
        m_lineIndent = 0;
        checkSize(size());
    }
    std::size_t column() const { return m_line.size() - m_lineBegin; }
    void setNewLineText(const std::string* text) { m_newline = text; }
    void setLineWidth(int width) { m_lineWidth = width; }
    void setWrapIndent(int indent) { m_wrapIndent = indent; }
    std::string& text() {
        finishLine();
        return m_text;
    }

    static void checkSize(std::size_t size) {
        if (size > kMaxFormatOutput) throw EvaluationError{"The formatted text is too long."};
    }

private:
    std::size_t size() const { return m_text.size() + column(); }

    void finishLine() {
        m_text.append(m_line, m_lineBegin);
        m_line.clear();
        m_lineBegin = 0;
    }

    // With a line width, a line that grows past it is broken after its last
    // blank (or at the width when it has none), and the rest of the line
    // moves to a new line indented by the field's second indentation.
    void appendWrapping(char c) {
        if (c == '\n') {
            finishLine();
            m_text += c;
            m_lineIndent = 0;
            return;
        }
        m_line += c;
        const std::size_t width = static_cast<std::size_t>(m_lineWidth);
        if (column() <= width) return;
        std::size_t breakAt = m_lineBegin + width;
        for (std::size_t i = m_lineBegin + width; i-- > m_lineBegin + m_lineIndent;) {
            if (m_line[i] == ' ') {
                breakAt = i + 1;
                break;
            }
        }
        const std::size_t indent = m_wrapIndent < m_lineWidth ? static_cast<std::size_t>(m_wrapIndent) : 0;
        m_text.append(m_line, m_lineBegin, breakAt - m_lineBegin).append(*m_newline);
        startWrappedLine(breakAt, indent);
        checkSize(size());
    }

    // The rest of the line from breakAt on, after indent blanks. The blanks
    // overwrite what was just finished when there is room, so the rest stays
    // where it is.
    void startWrappedLine(std::size_t breakAt, std::size_t indent) {
        if (breakAt - m_lineBegin >= indent) {
            m_lineBegin = breakAt - indent;
            std::fill_n(m_line.begin() + static_cast<std::ptrdiff_t>(m_lineBegin), indent, ' ');
        } else {
            m_line = std::string(indent, ' ') + m_line.substr(breakAt);
            m_lineBegin = 0;
        }
        m_lineIndent = indent;
        // What was finished is dropped once it is most of the buffer.
        if (m_lineBegin > 4096 && m_lineBegin > m_line.size() / 2) {
            m_line.erase(0, m_lineBegin);
            m_lineBegin = 0;
        }
    }

    StepBudget* m_budget;
    std::string m_text;            // the finished lines
    std::string m_line;            // the current line from m_lineBegin on
    std::size_t m_lineBegin = 0;
    std::size_t m_lineIndent = 0;  // blanks a wrapped line starts with
    int m_lineWidth = 0;
    int m_wrapIndent = 0;
    const std::string* m_newline = nullptr;
};

struct Number {
    double value = 0;
    bool integer = true;
};

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

template <class T>
T orThrow(Result<T> result) {
    if (!result.ok()) throw EvaluationError{result.message()};
    return std::move(*result);
}

int toInt(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp(value, -2e9, 2e9));
}

enum class Flow { Next, Break };

// The record being formatted and where a group stands.
struct Frame {
    const Record* record;
    const FieldIndex* index;
    bool inGroup = false;
    int iocc = 0;
    bool continueHit = false;
    // Set when a field used in this pass of the group has an occurrence
    // after the current one: the group runs again only then.
    bool* moreOccurrences = nullptr;
};

void noteOccurrenceCount(const Frame& frame, std::size_t count) {
    if (frame.moreOccurrences && count > static_cast<std::size_t>(frame.iocc)) *frame.moreOccurrences = true;
}

class Run {
public:
    explicit Run(FormatDatabase* database) : m_database(database) { m_sink->setNewLineText(&m_newLine); }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    std::string format(const CompiledFormat& format, const Record& record) {
        FieldIndex index(record);
        Frame frame{&record, &index};
        execute(format.items, frame);
        return std::move(m_main.text());
    }

private:
    // ---- items ------------------------------------------------------------
    Flow execute(const Items& items, Frame& frame) {
        for (const Item& item : items) {
            if (executeItem(item, frame) == Flow::Break) return Flow::Break;
        }
        return Flow::Next;
    }

    Flow executeItem(const Item& item, Frame& frame) {
        m_budget.spend(1);
        switch (item.kind) {
        case ItemKind::Literal: emitLiteral(item.text); break;
        case ItemKind::Field: printField(item, frame); break;
        case ItemKind::Dummy: printDummy(item, frame); break;
        case ItemKind::NewLine: m_sink->newLine(); break;
        case ItemKind::NewLineIfText:
            if (m_sink->column() > 0) m_sink->newLine();
            break;
        case ItemKind::Spaces: m_sink->append(std::string(static_cast<std::size_t>(item.number), ' ')); break;
        case ItemKind::Column: {
            const std::size_t target = static_cast<std::size_t>(std::max(item.number, 1)) - 1;
            if (m_sink->column() > target) m_sink->newLine();
            m_sink->append(std::string(target - m_sink->column(), ' '));
            break;
        }
        case ItemKind::Mode:
            m_mode = item.mode;
            m_upper = item.upper;
            break;
        case ItemKind::Group: runGroup(item, frame); break;
        case ItemKind::If: {
            const bool holds = withRawData([&] { return truth(item.exprs.front(), frame); });
            return execute(holds ? item.body : item.elseBody, frame);
        }
        case ItemKind::Select: return runSelect(item, frame);
        case ItemKind::Break:
            if (frame.inGroup) return Flow::Break;
            break;
        case ItemKind::Continue: frame.continueHit = true; break;
        case ItemKind::Text: m_sink->append(text(item.exprs.front(), frame)); break;
        case ItemKind::MfnText: {
            std::string digits = std::to_string(frame.record->mfn());
            if (digits.size() < static_cast<std::size_t>(item.number))
                digits.insert(0, static_cast<std::size_t>(item.number) - digits.size(), '0');
            m_sink->append(digits);
            break;
        }
        case ItemKind::Ref: runRef(item, frame); break;
        case ItemKind::SetNewLine: m_newLine = text(item.exprs.front(), frame); break;
        case ItemKind::SetLineWidth:
            m_sink->setLineWidth(std::clamp(toInt(number(item.exprs.front(), frame).value), 0, 1'000'000));
            break;
        }
        return Flow::Next;
    }

    void emitLiteral(std::string_view literal) {
        if (m_mode == DisplayMode::Proof && !m_upper) {
            m_sink->append(literal);
            return;
        }
        std::string shown;
        if (m_mode == DisplayMode::Proof) shown = literal;
        else appendHeadingMarkup(literal, shown);
        if (m_upper) isisUpperInPlace(shown);
        m_sink->append(shown);
    }

    // A suffix literal takes the place of the data mode's ending.
    void emitValue(std::string_view value, const FieldSelector& field, bool suffixFollows = false) {
        if (m_mode == DisplayMode::Proof && !m_upper && field.indentFirst == 0 && field.indentOther == 0) {
            m_sink->append(value);
            return;
        }
        std::string shown(static_cast<std::size_t>(field.indentFirst), ' ');
        if (m_mode == DisplayMode::Proof) shown.append(value);
        else appendHeadingText(value, shown);
        if (m_mode == DisplayMode::Data && !suffixFollows) appendDataEnding(shown);
        if (m_upper) isisUpperInPlace(shown);
        m_sink->setWrapIndent(field.indentOther);
        m_sink->append(shown);
        m_sink->setWrapIndent(0);
    }

    // The occurrences a selector may print, 1-based and inclusive, before a
    // group narrows them to its current occurrence.
    struct Range {
        int first;
        int last;
    };
    static Range selectedRange(const FieldSelector& field, int count) {
        if (!field.occurrenceGiven) return {1, count};
        if (field.occurrenceLast) return {count, count};
        const int last = field.occurrenceTo == 0 ? count : std::min(field.occurrenceTo, count);
        return {std::max(field.occurrenceFrom, 0) == 0 ? count + 1 : field.occurrenceFrom, last};
    }
    static bool fixedOccurrence(const FieldSelector& field) {
        return field.occurrenceGiven && (field.occurrenceLast || field.occurrenceTo == field.occurrenceFrom);
    }

    static std::string_view subfieldOf(std::string_view value, char code) {
        if (code == '*') {
            if (!value.empty() && value.front() != '^') return value.substr(0, value.find('^'));
            if (value.size() < 2) return {};
            value.remove_prefix(2);
            return value.substr(0, value.find('^'));
        }
        for (std::size_t at = value.find('^'); at != std::string_view::npos; at = value.find('^', at + 1)) {
            if (at + 1 < value.size() && asciiLower(value[at + 1]) == code) {
                std::string_view rest = value.substr(at + 2);
                return rest.substr(0, rest.find('^'));
            }
        }
        return {};
    }

    static std::string_view extract(std::string_view value, const FieldSelector& field) {
        if (field.subfield) value = subfieldOf(value, field.subfield);
        if (field.offset > 0) {
            if (static_cast<std::size_t>(field.offset) >= value.size()) return {};
            value.remove_prefix(static_cast<std::size_t>(field.offset));
        }
        if (field.length >= 0) value = value.substr(0, static_cast<std::size_t>(field.length));
        return value;
    }

    // The occurrences (1-based) a selector prints here, with the first and
    // last occurrence of its range that have something to print.
    struct Selection {
        std::span<const FieldIndex::Entry> occurrences;
        int from = 1, to = 0;               // what to print now
        int firstShown = 0, lastShown = 0;  // 0 when nothing in the range prints
    };
    static Selection select(const FieldSelector& field, const Frame& frame, bool findEnds) {
        Selection selection;
        selection.occurrences = frame.index->occurrences(field.tag);
        noteOccurrenceCount(frame, selection.occurrences.size());
        const int count = static_cast<int>(selection.occurrences.size());
        const Range range = selectedRange(field, count);
        selection.from = range.first;
        selection.to = range.last;
        if (frame.inGroup && !fixedOccurrence(field)) {
            const bool inside = frame.iocc >= range.first && frame.iocc <= range.last;
            selection.from = inside ? frame.iocc : 1;
            selection.to = inside ? frame.iocc : 0;
        }
        for (int n = std::max(range.first, 1); findEnds && n <= range.last; ++n) {
            if (extract(*selection.occurrences[n - 1].value, field).empty()) continue;
            if (selection.firstShown == 0) selection.firstShown = n;
            selection.lastShown = n;
        }
        return selection;
    }

    void printField(const Item& item, const Frame& frame) {
        const bool findEnds = item.hasConditionalPrefix || item.hasConditionalSuffix || item.prefixPlus ||
                              item.suffixPlus;
        const Selection selection = select(item.field, frame, findEnds);
        for (int n = std::max(selection.from, 1); n <= selection.to; ++n) {
            const std::string_view value = extract(*selection.occurrences[n - 1].value, item.field);
            if (value.empty()) continue;
            const bool first = n == selection.firstShown;
            const bool last = n == selection.lastShown;
            if (first && item.hasConditionalPrefix) emitLiteral(item.conditionalPrefix);
            if (item.hasRepeatablePrefix && !(first && item.prefixPlus)) emitLiteral(item.repeatablePrefix);
            const bool repeatableSuffix = item.hasRepeatableSuffix && !(last && item.suffixPlus);
            const bool conditionalSuffix = last && item.hasConditionalSuffix;
            emitValue(value, item.field, repeatableSuffix || conditionalSuffix);
            if (repeatableSuffix) emitLiteral(item.repeatableSuffix);
            if (conditionalSuffix) emitLiteral(item.conditionalSuffix);
        }
    }

    bool present(const FieldSelector& field, const Frame& frame) const {
        const Selection selection = select(field, frame, false);
        for (int n = std::max(selection.from, 1); n <= selection.to; ++n)
            if (!extract(*selection.occurrences[n - 1].value, field).empty()) return true;
        return false;
    }

    void printDummy(const Item& item, const Frame& frame) {
        if (present(item.field, frame) != item.dummyWhenPresent) return;
        if (frame.inGroup && item.dummyWhenPresent && select(item.field, frame, true).firstShown != frame.iocc &&
            !fixedOccurrence(item.field))
            return;  // once per group, like any conditional literal
        if (item.hasConditionalPrefix) emitLiteral(item.conditionalPrefix);
        if (item.hasConditionalSuffix) emitLiteral(item.conditionalSuffix);
    }

    // A group repeats while a field that its last pass used (printed,
    // tested or counted) has more occurrences; fields in branches that did
    // not run do not count.
    void runGroup(const Item& item, const Frame& outer) {
        bool more = false;
        bool extended = false;
        Frame frame{outer.record, outer.index, true, 0, false, &more};
        for (int iocc = 1;; ++iocc) {
            frame.iocc = iocc;
            frame.continueHit = false;
            more = false;
            if (execute(item.body, frame) == Flow::Break) return;
            if (more) continue;
            // A continue on the last occurrence runs the group once more.
            if (!frame.continueHit || extended) return;
            extended = true;
        }
    }

    Flow runSelect(const Item& item, Frame& frame) {
        const Expr& selector = item.exprs.front();
        const Items* chosen = &item.elseBody;
        withRawData([&] {
            if (selector.type == ExprType::Number) {
                const double value = number(selector, frame).value;
                for (const SelectCase& entry : item.cases)
                    if (number(entry.value, frame).value == value) return chosen = &entry.body, true;
            } else {
                const std::string value = text(selector, frame);
                for (const SelectCase& entry : item.cases)
                    if (text(entry.value, frame) == value) return chosen = &entry.body, true;
            }
            return false;
        });
        return execute(*chosen, frame);
    }

    void runRef(const Item& item, const Frame& frame) {
        const Mfn mfn = toInt(withRawData([&] { return number(item.exprs.front(), frame).value; }));
        if (mfn <= 0) return;
        std::optional<Record> record;
        if (m_database) record = orThrow(m_database->readRecord(mfn));
        if (!record) record.emplace(mfn);
        record->setMfn(mfn);
        FieldIndex index(*record);
        Frame other{&*record, &index};
        execute(item.body, other);
    }

    // Conditions, select values and numbers see the fields as stored,
    // whatever the display mode; a mode set inside s() there still holds.
    template <class F>
    auto withRawData(F&& evaluate) -> decltype(evaluate()) {
        const DisplayMode mode = m_mode;
        const bool upper = m_upper;
        m_mode = DisplayMode::Proof;
        m_upper = false;
        auto result = evaluate();
        m_mode = mode;
        m_upper = upper;
        return result;
    }

    // ---- expressions ------------------------------------------------------
    // left(), right(), mid() and replace() cut the data as stored: the
    // display mode does not reach their arguments.
    std::string rawText(const Expr& expr, const Frame& frame) {
        return withRawData([&] { return text(expr, frame); });
    }

    std::string text(const Expr& expr, const Frame& frame) {
        m_budget.spend(1);
        switch (expr.kind) {
        case ExprKind::Render: {
            Sink sink(m_budget);
            sink.setNewLineText(&m_newLine);
            Sink* outer = m_sink;
            m_sink = &sink;
            Frame inner = frame;
            execute(*expr.items, inner);
            m_sink = outer;
            return std::move(sink.text());
        }
        case ExprKind::Left:
        case ExprKind::Right: {
            std::string value = rawText(expr.args[0], frame);
            const std::size_t n = static_cast<std::size_t>(std::max(toInt(number(expr.args[1], frame).value), 0));
            if (n >= value.size()) return value;
            return expr.kind == ExprKind::Left ? value.substr(0, n) : value.substr(value.size() - n);
        }
        case ExprKind::Mid: {
            std::string value = rawText(expr.args[0], frame);
            const int start = std::max(toInt(number(expr.args[1], frame).value), 1);
            const int length = toInt(number(expr.args[2], frame).value);
            if (length <= 0 || static_cast<std::size_t>(start) > value.size()) return {};
            return value.substr(static_cast<std::size_t>(start) - 1, static_cast<std::size_t>(length));
        }
        case ExprKind::Replace: {
            std::string value = rawText(expr.args[0], frame);
            const std::string search = rawText(expr.args[1], frame);
            const std::string replacement = rawText(expr.args[2], frame);
            if (search.empty()) return value;
            std::string result;
            std::size_t from = 0;
            for (std::size_t at = value.find(search); at != std::string::npos; at = value.find(search, from)) {
                result.append(value, from, at - from).append(replacement);
                m_budget.spend(at - from + replacement.size());
                Sink::checkSize(result.size());
                from = at + search.size();
            }
            return result.append(value, from);
        }
        case ExprKind::FormatNumber: {
            const double value = number(expr.args[0], frame).value;
            const int width = expr.args.size() > 1 ? toInt(number(expr.args[1], frame).value) : 0;
            const int decimals = expr.args.size() > 2 ? toInt(number(expr.args[2], frame).value) : 0;
            return formatNumber(value, width, decimals, expr.args.size() > 1, expr.args.size() > 2);
        }
        default: return {};
        }
    }

    Number number(const Expr& expr, const Frame& frame) {
        m_budget.spend(1);
        switch (expr.kind) {
        case ExprKind::Constant: return {expr.number, expr.integer};
        case ExprKind::Val: return {firstNumber(text(expr.args[0], frame)), false};
        case ExprKind::Size: return {static_cast<double>(text(expr.args[0], frame).size()), true};
        case ExprKind::Nocc: {
            const std::size_t count = frame.index->occurrences(expr.field.tag).size();
            noteOccurrenceCount(frame, count);
            return {static_cast<double>(count), true};
        }
        case ExprKind::Iocc: return {frame.inGroup ? static_cast<double>(frame.iocc) : 0.0, true};
        case ExprKind::Mfn: return {static_cast<double>(frame.record->mfn()), true};
        case ExprKind::MaxMfn:
            if (!m_database) throw EvaluationError{"maxmfn needs a database, and none is open."};
            return {static_cast<double>(m_database->nextMfn()), true};
        case ExprKind::Instr: {
            const std::string haystack = text(expr.args[0], frame);
            const std::string needle = text(expr.args[1], frame);
            const std::size_t at = haystack.find(needle);
            return {at == std::string::npos ? 0.0 : static_cast<double>(at + 1), true};
        }
        case ExprKind::RangeSum:
        case ExprKind::RangeMax:
        case ExprKind::RangeMin:
        case ExprKind::RangeAverage: return {range(expr.kind, allNumbers(text(expr.args[0], frame))), false};
        case ExprKind::Lookup:
        case ExprKind::Postings: {
            if (!m_database || !m_database->hasInvertedFile())
                throw EvaluationError{std::string(expr.kind == ExprKind::Lookup ? "l()" : "npost()") +
                                      " needs an inverted file, and none is open."};
            const std::string key = text(expr.args[0], frame);
            return {static_cast<double>(expr.kind == ExprKind::Lookup ? orThrow(m_database->firstPosting(key))
                                                                      : orThrow(m_database->postingCount(key))),
                    true};
        }
        case ExprKind::Add:
        case ExprKind::Subtract:
        case ExprKind::Multiply:
        case ExprKind::Divide: return arithmetic(expr, frame);
        default: return {};
        }
    }

    static double range(ExprKind kind, const std::vector<double>& numbers) {
        if (numbers.empty()) return 0;
        switch (kind) {
        case ExprKind::RangeMax: return *std::max_element(numbers.begin(), numbers.end());
        case ExprKind::RangeMin: return *std::min_element(numbers.begin(), numbers.end());
        default: {
            double sum = 0;
            for (double n : numbers) sum += n;
            return kind == ExprKind::RangeSum ? sum : sum / static_cast<double>(numbers.size());
        }
        }
    }

    // Integers stay integers (7/2 is 3); any decimal operand makes it floating point.
    Number arithmetic(const Expr& expr, const Frame& frame) {
        const Number a = number(expr.args[0], frame);
        const Number b = number(expr.args[1], frame);
        const bool integer = a.integer && b.integer;
        switch (expr.kind) {
        case ExprKind::Add: return {a.value + b.value, integer};
        case ExprKind::Subtract: return {a.value - b.value, integer};
        case ExprKind::Multiply: return {a.value * b.value, integer};
        default:
            if (b.value == 0) return {0, integer};  // the reference crashes; we give 0
            return {integer ? std::trunc(a.value / b.value) : a.value / b.value, integer};
        }
    }

    bool truth(const Expr& expr, const Frame& frame) {
        switch (expr.kind) {
        case ExprKind::Present: return present(expr.field, frame);
        case ExprKind::Absent: return !present(expr.field, frame);
        case ExprKind::And: return truth(expr.args[0], frame) && truth(expr.args[1], frame);
        case ExprKind::Or: return truth(expr.args[0], frame) || truth(expr.args[1], frame);
        case ExprKind::Not: return !truth(expr.args[0], frame);
        case ExprKind::Contains: return text(expr.args[0], frame).find(text(expr.args[1], frame)) != std::string::npos;
        case ExprKind::Compare: {
            int order = 0;
            if (expr.args[0].type == ExprType::Number) {
                const double a = number(expr.args[0], frame).value;
                const double b = number(expr.args[1], frame).value;
                order = a < b ? -1 : a > b ? 1 : 0;
            } else {
                const std::string a = text(expr.args[0], frame);
                order = a.compare(text(expr.args[1], frame));
            }
            switch (expr.op) {
            case CompareOp::Equal: return order == 0;
            case CompareOp::NotEqual: return order != 0;
            case CompareOp::Less: return order < 0;
            case CompareOp::LessEqual: return order <= 0;
            case CompareOp::Greater: return order > 0;
            case CompareOp::GreaterEqual: return order >= 0;
            }
            return false;
        }
        default: return false;
        }
    }

    FormatDatabase* m_database;
    StepBudget m_budget;
    Sink m_main{m_budget};
    Sink* m_sink = &m_main;
    std::string m_newLine = "\n";
    DisplayMode m_mode = DisplayMode::Proof;
    bool m_upper = false;
};

}  // namespace

Result<std::string> FormatEvaluator::evaluate(const CompiledFormat& format, const Record& record) {
    ++m_evaluations;
    try {
        return Run(m_database).format(format, record);
    } catch (const EvaluationError& error) {
        return Error{error.message};
    }
}

}  // namespace vb::isis::format
