// Compiles display-format text (the CISIS formatting language) into the
// syntax tree of format_ast.h. A malformed format gives an error whose code
// is the syntax error number the CISIS utilities report for the same fault
// (fmt_error), whose column is the 1-based position in the text (line 1 for
// one-line formats) and whose message says what is wrong.
#pragma once

#include <memory>
#include <string_view>

#include "foundation/result.h"
#include "isis/format_ast.h"

namespace vb::isis::format {

// The code of a format error, named after the fault. The values below 9000
// are the numbers the CISIS utilities report for the same fault and are
// what users see, so they never change; where the utilities give one number
// to several faults, each fault has its own name with that number. The
// 900x codes are faults the utilities have no number for.
enum FormatErrorCode : int {
    kErrorSyntax = 2,                   // unknown command or function, stray number, missing '(' or ':'
    kErrorUnexpected = 6,               // a word or character the context does not allow
    kErrorGroupNotClosed = 7,           // '(' of a repeatable group without its ')'
    kErrorFieldSelector = 8,            // tag, sub-field, offset, length or indentation missing
    kErrorLiteral = 14,                 // literal not closed, or not attached to a field
    kErrorThenExpected = 14,            // 'if' condition without 'then'
    kErrorFiExpected = 15,              // 'if' without 'fi'
    kErrorOperatorExpected = 16,        // condition without a comparison operator
    kErrorTypeMismatch = 17,            // text where a number is expected, or the other way round
    kErrorNumberExpected = 19,          // an arithmetic operand is missing
    kErrorConditionNotClosed = 20,      // '(' of a condition without its ')'
    kErrorParenthesisExpected = 55,     // ')' missing after an argument or a sub-expression
    kErrorOccurrence = 81,              // [..] occurrence range malformed or not closed
    kErrorArguments = 402,              // too few or too many arguments
    kErrorFormatNumberArgument = 818,   // f() without a number
    kErrorNestedGroup = 9001,           // a repeatable group inside another
    kErrorSelectWithoutEndsel = 9002,
    kErrorTooDeep = 9003,               // nesting beyond what the compiler follows
};

Result<std::shared_ptr<const CompiledFormat>> compileFormat(std::string_view text);

}  // namespace vb::isis::format
