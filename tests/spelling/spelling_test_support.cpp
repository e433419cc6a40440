#include "spelling_test_support.h"

#include "support/test_support.h"

#include <cctype>

namespace vb::spelling::test {

Dictionary WriteSmallDictionary(const std::filesystem::path& folder) {
    Dictionary dictionary{folder / "small.aff", folder / "small.dic"};
    vb::test::writeFile(dictionary.affixFile, "SET UTF-8\nTRY esianrtolcdugmphbyfvkwzESIANRTOLCDUGMPHBYFVKWZ'\n");
    vb::test::writeFile(dictionary.wordFile,
                        "12\nmanage\nteam\nthe\nproject\nreceive\nsales\nand\nof\nled\nit's\nwell\nknown\n");
    return dictionary;
}

TextRange StringDocument::Selection() const { return m_selection.value_or(TextRange{m_caret, m_caret}); }

void StringDocument::Select(TextRange range) {
    m_selection = range;
    m_caret = range.end;
}

void StringDocument::SetCaret(int position) {
    m_caret = position;
    m_selection.reset();
}

namespace {
bool IsWordByte(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '\'' || (c & 0x80); }
}  // namespace

std::optional<TextRange> StringDocument::FindWholeWord(std::string_view word) {
    for (std::size_t at = m_text.find(word, static_cast<std::size_t>(m_caret)); at != std::string::npos;
         at = m_text.find(word, at + 1)) {
        std::size_t end = at + word.size();
        bool startOk = at == 0 || !IsWordByte(m_text[at - 1]);
        bool endOk = end == m_text.size() || !IsWordByte(m_text[end]);
        if (startOk && endOk) {
            m_selection = TextRange{static_cast<int>(at), static_cast<int>(end)};
            m_caret = static_cast<int>(end);
            return m_selection;
        }
    }
    return std::nullopt;
}

int StringDocument::ReplaceSelection(std::string_view text) {
    if (!m_selection) return m_caret;
    auto start = static_cast<std::size_t>(m_selection->start);
    m_text.replace(start, static_cast<std::size_t>(m_selection->end - m_selection->start), text);
    m_caret = static_cast<int>(start + text.size());
    m_selection.reset();
    return m_caret;
}

}  // namespace vb::spelling::test
