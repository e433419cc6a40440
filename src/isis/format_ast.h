// The syntax tree of a compiled display format (the CISIS formatting
// language). The compiler (format_compiler.h) builds it once from the format
// text; the evaluator (format_evaluator.h) walks it for every record. A tree
// is immutable after compilation and may be shared by any number of
// evaluations.
//
// A format is a list of items (literals, field selectors, layout commands,
// groups, conditions, ...). Functions and conditions hold expressions, which
// are typed at compile time: text, number or truth value. A text expression
// that is a piece of format (s(...), the first argument of left(...), an
// operand of a comparison) keeps its items and is rendered to a string.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "isis/record.h"

namespace vb::isis::format {

// Which part of a field a selector prints: v10^a*2.5[1..3] and so on.
struct FieldSelector {
    Tag tag = 0;
    char subfield = 0;       // 0: whole occurrence; '*': first sub-field; else a lower-case code
    int occurrenceFrom = 0;  // 1-based; 0 when no occurrence was given
    int occurrenceTo = 0;    // last occurrence of a range; 0 = up to the last one
    bool occurrenceGiven = false;
    bool occurrenceLast = false;  // [LAST]
    int offset = 0;               // *N
    int length = -1;              // .N; -1 = to the end
    int indentFirst = 0;          // (i1,i2)
    int indentOther = 0;
};

enum class DisplayMode { Proof, Heading, Data };

enum class ExprType { Text, Number, Truth };

enum class ExprKind {
    // text
    Render,    // a piece of format rendered to a string (items)
    Left,      // left(text, n)
    Right,     // right(text, n)
    Mid,       // mid(text, start, n)
    Replace,   // replace(text, search, replacement)
    FormatNumber,  // f(number[, width[, decimals]])
    // numbers
    Constant,
    Val,
    Size,
    Nocc,
    Iocc,
    Mfn,
    MaxMfn,
    Instr,
    RangeSum,
    RangeMax,
    RangeMin,
    RangeAverage,
    Lookup,    // l(key)
    Postings,  // npost(key)
    Add,
    Subtract,
    Multiply,
    Divide,
    // truth values
    Present,  // p(v..)
    Absent,   // a(v..)
    Compare,
    Contains,
    And,
    Or,
    Not,
};

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

struct Item;
using Items = std::vector<Item>;

struct Expr {
    ExprKind kind = ExprKind::Constant;
    ExprType type = ExprType::Number;
    std::vector<Expr> args;
    std::shared_ptr<const Items> items;  // Render
    FieldSelector field;                 // Present, Absent, Nocc
    CompareOp op = CompareOp::Equal;
    double number = 0;                   // Constant
    bool integer = true;                 // Constant: written without '.' or exponent
};

enum class ItemKind {
    Literal,       // 'text'
    Field,         // v10 with its attached literals
    Dummy,         // d10 / n10: attached conditional literals only
    NewLine,       // #
    NewLineIfText, // /
    Spaces,        // xN
    Column,        // cN
    Mode,          // mpl, mhu, ...
    Group,         // ( ... )
    If,
    Select,
    Break,
    Continue,
    Text,          // a text expression printed as it is (s(), left(), f(), ...)
    MfnText,       // mfn, mfn(n)
    Ref,           // ref(mfn, format)
    SetNewLine,    // newline(text)
    SetLineWidth,  // lw(n)
};

struct SelectCase {
    Expr value;
    Items body;
};

struct Item {
    ItemKind kind = ItemKind::Literal;
    std::string text;  // Literal

    // Field / Dummy
    FieldSelector field;
    bool dummyWhenPresent = true;  // d (true) or n (false)
    bool hasConditionalPrefix = false;
    bool hasConditionalSuffix = false;
    bool hasRepeatablePrefix = false;
    bool hasRepeatableSuffix = false;
    bool prefixPlus = false;  // +: no prefix before the first occurrence
    bool suffixPlus = false;  // +: no suffix after the last occurrence
    std::string conditionalPrefix, conditionalSuffix, repeatablePrefix, repeatableSuffix;

    int number = 0;  // Spaces, Column, MfnText width
    DisplayMode mode = DisplayMode::Proof;
    bool upper = false;

    std::vector<Expr> exprs;  // If: condition; Select: selector; Text/Ref/SetNewLine/SetLineWidth: argument(s)
    Items body;               // Group, If (then), Ref
    Items elseBody;           // If (else), Select (elsecase)
    std::vector<SelectCase> cases;
};

// A compiled format: the tree and the text it came from.
struct CompiledFormat {
    std::string text;
    Items items;
};

}  // namespace vb::isis::format
