// Text rules of the display-format language that do not depend on the syntax
// tree: the ISIS upper-case table, the heading/data display of a field,
// reading numbers out of text (val, rsum ...) and printing numbers (f()).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vb::isis::format {

// The default ISIS upper-case table: a-z and the CP437 accented letters
// (0x80-0x9A, 0xA0-0xA5, to plain capitals); every other byte unchanged.
char isisUpper(char c);
void isisUpperInPlace(std::string& text);

// Heading display (mhl): a sub-field delimiter at the start is dropped, ^a
// becomes "; ", ^b..^i ", ", any other code ". "; '<' and '>' are dropped and
// inside <...> the part from '=' on is dropped. Appends to out.
void appendHeadingText(std::string_view value, std::string& out);
// The same rule for '<' and '>' in a literal printed in heading or data mode;
// '^' is kept.
void appendHeadingMarkup(std::string_view literal, std::string& out);

// Data display (mdl) ends every occurrence with "." and two blanks, or two
// blanks alone after . , ; : ! ?
void appendDataEnding(std::string& out);

// The first number in text (leading non-numeric text skipped), 0 when none.
double firstNumber(std::string_view text);
// Every number in text; any non-numeric text separates them.
std::vector<double> allNumbers(std::string_view text);

// f(value): exponent form, f(value, width): exponent form with width - 6
// decimals after a blank (or the sign), f(value, width, decimals): fixed
// point, right-aligned in width. Values are printed in single precision.
std::string formatNumber(double value, int width, int decimals, bool hasWidth, bool hasDecimals);

}  // namespace vb::isis::format
