// An ordered list of texts, each optionally under a unique key (keys compare
// without regard to case). Positions are 1-based. CharSize is the running
// total of the item lengths in bytes. Operations given a missing position or
// key leave the list unchanged and report that by their result.
#pragma once

#include "foundation/functors.h"

#include <cstddef>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace vb::foundation {

class CStringList {
public:
    std::size_t Count() const { return m_items.size(); }
    bool IsEmpty() const { return m_items.empty(); }
    std::size_t CharSize() const { return m_charSize; }

    // Inserts item (under key when given) before or after the item at a
    // position, else at the end. A duplicate key, a bad position or both
    // positions at once leave the list unchanged and give false.
    bool Add(std::string item, std::optional<std::string> key = std::nullopt,
             std::optional<int> before = std::nullopt, std::optional<int> after = std::nullopt);
    void AddHead(std::string item);
    void AddTail(std::string item);

    // Empty text when the list is empty.
    std::string GetHead() const;
    std::string GetTail() const;
    std::string RemoveHead();
    std::string removeTail();

    bool Remove(int position);
    bool Remove(std::string_view key);

    // Empty text when missing.
    std::string Item(int position) const;
    std::string Item(std::string_view key) const;
    // An existing key keeps its position; a new key is added at the end.
    void SetItem(std::string_view key, std::string value);
    // Replaces the item in place and drops its key; false for a bad position.
    bool SetItem(int position, std::string value);

    // Position of the first item equal to the item under key; -1 when the key is missing.
    int Index(std::string_view key) const;

    // Position of the first item matching the pattern (? * # [list] [!list],
    // case-sensitive); -1 when none.
    int Find(std::string_view pattern) const;

    void Clear();
    void nAppend(const CStringList& other);

    // All items joined with separator, cut at the first NUL.
    std::string ConCat(std::string_view separator) const;

    // Quicksort around a random pivot (not stable); keys are dropped.
    void Sort(bool ascending = true, const IStringCompare& comparer = CStringCompare());
    // Sort by the values of one sub-field, ignoring case; reversed: descending.
    void SortBySubField(char code, bool reversed = false);

    std::vector<std::string> Items() const;
    friend bool operator==(const CStringList& a, const CStringList& b) { return a.Items() == b.Items(); }

private:
    struct Entry {
        std::string text;
        std::optional<std::string> key;
    };

    std::optional<std::size_t> KeyIndex(std::string_view key) const;
    bool ValidPosition(int position) const { return position >= 1 && position <= static_cast<int>(m_items.size()); }
    void Insert(std::size_t index, Entry entry);
    void Erase(std::size_t index);
    void QuickSort(std::ptrdiff_t low, std::ptrdiff_t high, int direction, const IStringCompare& comparer);

    std::vector<Entry> m_items;
    std::size_t m_charSize = 0;
    std::optional<std::mt19937> m_random;  // seeded on the first sort
};

}  // namespace vb::foundation
