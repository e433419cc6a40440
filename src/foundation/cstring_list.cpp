#include "foundation/cstring_list.h"

#include "foundation/like_pattern.h"
#include "foundation/utf8.h"

#include <utility>

namespace vb::foundation {

std::optional<std::size_t> CStringList::KeyIndex(std::string_view key) const {
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].key && EqualsNoCase(*m_items[i].key, key)) return i;
    return std::nullopt;
}

void CStringList::Insert(std::size_t index, Entry entry) {
    m_charSize += entry.text.size();
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(index), std::move(entry));
}

void CStringList::Erase(std::size_t index) {
    m_charSize -= m_items[index].text.size();
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
}

bool CStringList::Add(std::string item, std::optional<std::string> key, std::optional<int> before, std::optional<int> after) {
    if (key && KeyIndex(*key)) return false;
    if (before && after) return false;
    std::size_t index = m_items.size();
    if (before) {
        if (!ValidPosition(*before)) return false;
        index = static_cast<std::size_t>(*before - 1);
    } else if (after) {
        if (!ValidPosition(*after)) return false;
        index = static_cast<std::size_t>(*after);
    }
    Insert(index, Entry{std::move(item), std::move(key)});
    return true;
}

void CStringList::AddHead(std::string item) { Insert(0, Entry{std::move(item), std::nullopt}); }
void CStringList::AddTail(std::string item) { Insert(m_items.size(), Entry{std::move(item), std::nullopt}); }

std::string CStringList::GetHead() const { return m_items.empty() ? std::string() : m_items.front().text; }
std::string CStringList::GetTail() const { return m_items.empty() ? std::string() : m_items.back().text; }

std::string CStringList::RemoveHead() {
    if (m_items.empty()) return {};
    std::string head = m_items.front().text;
    Erase(0);
    return head;
}

std::string CStringList::removeTail() {
    if (m_items.empty()) return {};
    std::string tail = m_items.back().text;
    Erase(m_items.size() - 1);
    return tail;
}

bool CStringList::Remove(int position) {
    if (!ValidPosition(position)) return false;
    Erase(static_cast<std::size_t>(position - 1));
    return true;
}

bool CStringList::Remove(std::string_view key) {
    auto index = KeyIndex(key);
    if (!index) return false;
    Erase(*index);
    return true;
}

std::string CStringList::Item(int position) const {
    return ValidPosition(position) ? m_items[static_cast<std::size_t>(position - 1)].text : std::string();
}

std::string CStringList::Item(std::string_view key) const {
    auto index = KeyIndex(key);
    return index ? m_items[*index].text : std::string();
}

void CStringList::SetItem(std::string_view key, std::string value) {
    if (auto index = KeyIndex(key)) {
        Entry& entry = m_items[*index];
        m_charSize = m_charSize - entry.text.size() + value.size();
        entry.text = std::move(value);
    } else {
        Insert(m_items.size(), Entry{std::move(value), std::string(key)});
    }
}

bool CStringList::SetItem(int position, std::string value) {
    if (!ValidPosition(position)) return false;
    Entry& entry = m_items[static_cast<std::size_t>(position - 1)];
    m_charSize = m_charSize - entry.text.size() + value.size();
    entry = Entry{std::move(value), std::nullopt};
    return true;
}

int CStringList::Index(std::string_view key) const {
    auto index = KeyIndex(key);
    if (!index) return -1;
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].text == m_items[*index].text) return static_cast<int>(i + 1);
    return -1;
}

int CStringList::Find(std::string_view pattern) const {
    const WildcardPattern compiled(pattern);
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (compiled.Matches(m_items[i].text)) return static_cast<int>(i + 1);
    return -1;
}

void CStringList::Clear() {
    m_items.clear();
    m_charSize = 0;
}

void CStringList::nAppend(const CStringList& other) {
    for (const auto& entry : other.m_items) AddTail(entry.text);
}

std::string CStringList::ConCat(std::string_view separator) const {
    std::string joined;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (i > 0) joined.append(separator);
        joined.append(m_items[i].text);
    }
    auto nul = joined.find('\0');
    if (nul != std::string::npos) joined.resize(nul);
    return joined;
}

void CStringList::Sort(bool ascending, const IStringCompare& comparer) {
    for (auto& entry : m_items) entry.key.reset();
    if (m_items.size() < 2) return;
    if (!m_random) m_random.emplace(std::random_device{}());
    QuickSort(0, static_cast<std::ptrdiff_t>(m_items.size()) - 1, ascending ? 1 : -1, comparer);
}

void CStringList::SortBySubField(char code, bool reversed) { Sort(!reversed, CSubFieldCompare(code)); }

void CStringList::QuickSort(std::ptrdiff_t low, std::ptrdiff_t high, int direction, const IStringCompare& comparer) {
    auto compare = [&](std::ptrdiff_t a, std::ptrdiff_t b) {
        return direction * comparer.comp(m_items[static_cast<std::size_t>(a)].text, m_items[static_cast<std::size_t>(b)].text);
    };
    auto swap = [&](std::ptrdiff_t a, std::ptrdiff_t b) {
        std::swap(m_items[static_cast<std::size_t>(a)], m_items[static_cast<std::size_t>(b)]);
    };
    while (low < high) {
        if (high - low == 1) {
            if (compare(low, high) > 0) swap(low, high);
            return;
        }
        std::uniform_int_distribution<std::ptrdiff_t> pick(low, high);
        swap(pick(*m_random), low);
        // Three-way partition around the pivot at low: [low, lt) before it,
        // [lt, i) equal, (gt, high] after it. Equal items stay out of the
        // recursion, so lists with many equal keys sort in n log n too.
        std::ptrdiff_t lt = low, i = low + 1, gt = high;
        while (i <= gt) {
            int order = compare(i, lt);
            if (order < 0) swap(i++, lt++);
            else if (order > 0) swap(i, gt--);
            else ++i;
        }
        // Recurse into the smaller side, loop over the larger one: the stack stays shallow.
        if (lt - low < high - gt) {
            QuickSort(low, lt - 1, direction, comparer);
            low = gt + 1;
        } else {
            QuickSort(gt + 1, high, direction, comparer);
            high = lt - 1;
        }
    }
}

std::vector<std::string> CStringList::Items() const {
    std::vector<std::string> items;
    items.reserve(m_items.size());
    for (const auto& entry : m_items) items.push_back(entry.text);
    return items;
}

}  // namespace vb::foundation
