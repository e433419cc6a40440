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

// Error codes that have no CISIS number of their own.
inline constexpr int kErrorNestedGroup = 9001;
inline constexpr int kErrorSelectWithoutEndsel = 9002;
inline constexpr int kErrorTooDeep = 9003;

Result<std::shared_ptr<const CompiledFormat>> compileFormat(std::string_view text);

}  // namespace vb::isis::format
