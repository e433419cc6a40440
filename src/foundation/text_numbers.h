// Distinct texts numbered 0, 1, 2, ... in order of arrival: what an index
// builder or a table of names needs to turn many repeated texts into small
// numbers. Open addressing over a power-of-two table; each slot keeps the
// upper half of its text's hash beside the number, so that a probe compares
// texts only when the hashes agree.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vb::foundation {

class TextNumbers {
public:
    // The text's number, given it on first arrival. Numbers stay below 2^32 - 1.
    std::uint32_t number(std::string_view text);
    std::optional<std::uint32_t> find(std::string_view text) const;

    std::size_t size() const { return m_texts.size(); }
    const std::string& text(std::uint32_t number) const { return m_texts[number]; }
    const std::vector<std::string>& texts() const { return m_texts; }
    // Forgets every text; the table keeps its room.
    void clear();

private:
    static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};
    static constexpr std::uint64_t kTagMask = ~std::uint64_t{0} << 32;
    static std::size_t hashOf(std::string_view text);
    static std::uint64_t tagOf(std::size_t hash) { return (static_cast<std::uint64_t>(hash) >> 32) << 32; }
    // The slot that holds the text, or the empty slot where it would go.
    std::size_t slotOf(std::string_view text, std::size_t hash) const;
    void grow();

    std::vector<std::string> m_texts;
    std::vector<std::uint64_t> m_slots;
};

}  // namespace vb::foundation
