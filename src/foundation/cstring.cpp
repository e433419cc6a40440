#include "foundation/cstring.h"

#include "foundation/text_util.h"
#include "foundation/utf8.h"

#include <algorithm>

namespace vb::foundation {

template <class Visit>
void CString::ForEachSubField(Visit visit) const {
    for (auto caret = m_text.find('^'); caret != std::string::npos;) {
        auto next = m_text.find('^', caret + 1);
        if (caret + 1 < m_text.size()) {
            auto end = next == std::string::npos ? m_text.size() : next;
            visit(caret + 1, std::min(caret + 2, end), end);
        }
        caret = next;
    }
}

std::string CString::SubField(std::string_view codes) const {
    std::string values;
    for (char code : codes) values += GetSubField(m_text, code);
    return values;
}

void CString::SetSubField(char code, std::string_view value) {
    const std::string marker{'^', code};
    if (m_text.find(marker) == std::string::npos) {
        m_text.append(marker).append(value);
        return;
    }
    std::string rebuilt;
    std::size_t copied = 0;
    ForEachSubField([&](std::size_t codeAt, std::size_t valueStart, std::size_t valueEnd) {
        if (m_text[codeAt] != code) return;
        rebuilt.append(m_text, copied, valueStart - copied).append(value);
        copied = valueEnd;
    });
    m_text = rebuilt.append(m_text, copied);
}

void CString::RemoveSubField(char code) {
    std::string rebuilt;
    std::size_t copied = 0;
    ForEachSubField([&](std::size_t codeAt, std::size_t, std::size_t valueEnd) {
        if (m_text[codeAt] != code) return;
        rebuilt.append(m_text, copied, codeAt - 1 - copied);
        copied = valueEnd;
    });
    m_text = rebuilt.append(m_text, copied);
}

std::string CString::GetDelims() const {
    std::string codes;
    ForEachSubField([&](std::size_t codeAt, std::size_t, std::size_t) { codes += m_text[codeAt]; });
    return codes;
}

CStringList CString::GetSubFields() const {
    CStringList values;
    if (!IsisFormated()) return values;
    ForEachSubField([&](std::size_t codeAt, std::size_t valueStart, std::size_t valueEnd) {
        values.Add(m_text.substr(valueStart, valueEnd - valueStart), std::string(1, m_text[codeAt]));
    });
    return values;
}

void CString::SortSubFields(bool ascending) {
    if (!IsisFormated()) return;
    std::vector<std::pair<char, std::string>> fields;
    ForEachSubField([&](std::size_t codeAt, std::size_t valueStart, std::size_t valueEnd) {
        char code = m_text[codeAt];
        bool seen = std::any_of(fields.begin(), fields.end(), [&](const auto& f) { return f.first == code; });
        if (!seen) fields.emplace_back(code, m_text.substr(valueStart, valueEnd - valueStart));
    });
    std::stable_sort(fields.begin(), fields.end(), [&](const auto& a, const auto& b) {
        int order = CompareNoCase(a.second, b.second);
        return ascending ? order < 0 : order > 0;
    });
    m_text.clear();
    for (const auto& [code, value] : fields) m_text.append(1, '^').append(1, code).append(value);
}

bool CString::IsisFormated() const { return IsIsisFormated(m_text); }
bool CString::AllSubFieldsEmpty() const { return foundation::AllSubFieldsEmpty(m_text); }

int CString::Occs(std::string_view substring, CompareMode mode) const {
    if (substring.empty()) return 0;
    int count = 0;
    for (std::size_t start = 0; start < m_text.size();) {
        std::size_t hit = std::string::npos;
        for (std::size_t i = start; i + substring.size() <= m_text.size() && hit == std::string::npos; ++i) {
            std::string_view candidate(m_text.data() + i, substring.size());
            bool equal = mode == CompareMode::Binary ? candidate == substring : EqualsNoCase(candidate, substring);
            if (equal) hit = i;
        }
        if (hit == std::string::npos) break;
        ++count;
        start = hit + 1;
    }
    return count;
}

CStringList CString::Parse(std::string_view separator) const {
    CStringList list;
    if (m_text.empty()) return list;
    for (auto& piece : foundation::Parse(m_text, separator)) list.AddTail(std::move(piece));
    if (separator.size() <= 1) {
        if (!list.IsEmpty() && list.GetHead().empty()) list.RemoveHead();
        if (!list.IsEmpty() && list.GetTail().empty()) list.removeTail();
    }
    return list;
}

}  // namespace vb::foundation
