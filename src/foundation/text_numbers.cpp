#include "foundation/text_numbers.h"

#include <algorithm>
#include <cstring>

namespace vb::foundation {

// Eight bytes at a time, multiplied and folded: the texts are short, and a
// table of numbers needs a spread, not a hash that resists attack.
std::size_t TextNumbers::hashOf(std::string_view text) {
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15;
    std::uint64_t hash = text.size() * kMultiplier;
    const char* bytes = text.data();
    std::size_t left = text.size();
    for (; left >= 8; bytes += 8, left -= 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes, 8);
        hash = (hash ^ word) * kMultiplier;
        hash ^= hash >> 32;
    }
    if (left > 0) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes, left);
        hash = (hash ^ word) * kMultiplier;
    }
    hash ^= hash >> 29;
    hash *= 0xBF58476D1CE4E5B9;
    return static_cast<std::size_t>(hash ^ (hash >> 32));
}

std::size_t TextNumbers::slotOf(std::string_view text, std::size_t hash) const {
    const std::size_t mask = m_slots.size() - 1;
    const std::uint64_t tag = tagOf(hash);
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint64_t entry = m_slots[slot];
        if (entry == kEmpty) return slot;
        if ((entry & kTagMask) == tag && m_texts[static_cast<std::uint32_t>(entry)] == text) return slot;
    }
}

std::uint32_t TextNumbers::number(std::string_view text) {
    if ((m_texts.size() + 1) * 2 > m_slots.size()) grow();
    const std::size_t hash = hashOf(text);
    const std::size_t slot = slotOf(text, hash);
    if (m_slots[slot] != kEmpty) return static_cast<std::uint32_t>(m_slots[slot]);
    const auto number = static_cast<std::uint32_t>(m_texts.size());
    m_slots[slot] = tagOf(hash) | number;
    m_texts.emplace_back(text);
    return number;
}

std::optional<std::uint32_t> TextNumbers::find(std::string_view text) const {
    if (m_slots.empty()) return std::nullopt;
    const std::uint64_t entry = m_slots[slotOf(text, hashOf(text))];
    if (entry == kEmpty) return std::nullopt;
    return static_cast<std::uint32_t>(entry);
}

void TextNumbers::clear() {
    m_texts.clear();
    std::fill(m_slots.begin(), m_slots.end(), kEmpty);
}

void TextNumbers::grow() {
    m_slots.assign(std::max<std::size_t>(1024, m_slots.size() * 2), kEmpty);
    const std::size_t mask = m_slots.size() - 1;
    for (std::uint32_t i = 0; i < m_texts.size(); ++i) {
        const std::size_t hash = hashOf(m_texts[i]);
        std::size_t slot = hash & mask;
        while (m_slots[slot] != kEmpty) slot = (slot + 1) & mask;
        m_slots[slot] = tagOf(hash) | i;
    }
}

}  // namespace vb::foundation
