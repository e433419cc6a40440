// The program's texts by number. Every text the user sees comes from a
// TextTable; the application uses the string table compiled in from
// resources/strings/en-US.txt, whose format is:
//   one text a line: the decimal number, a TAB, the text;
//   "\n" in a text is a line break, "\t" a tab, "\\" a backslash;
//   lines starting with "#" and blank lines are ignored; a number appears once.
#pragma once

#include "foundation/result.h"

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vb::foundation {

class TextTable {
public:
    virtual ~TextTable() = default;
    // The text with that number; empty when there is none.
    virtual std::string Text(int number) const = 0;
};

class StringTable final : public TextTable {
public:
    // Parses the format above; errors carry the line number.
    static Result<StringTable> Parse(std::string_view content);
    // The compiled-in table of that name under resources/strings/.
    static Result<StringTable> FromResource(std::string_view name = "strings/en-US.txt");

    std::string Text(int number) const override;
    std::size_t Size() const { return m_texts.size(); }

private:
    std::map<int, std::string> m_texts;
};

// Replaces "%1", "%2", … in a text by the arguments, in one pass.
std::string FormatText(std::string_view text, std::initializer_list<std::string_view> arguments);

}  // namespace vb::foundation
