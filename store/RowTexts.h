#pragma once
// The texts of a list's rows, packed into a few large blocks; a row keeps a small number for each of its texts.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace store {

// A text is never changed or freed while the texts last, so a view of it stays good; a changed
// text of a row is added as a new one. A text met again soon after, in the same field, is kept
// once: most rows share the same few sound names, and many an empty memo.
class RowTexts {
public:
    using Id = std::uint32_t;

    // The number of `text` in the field `field` (0 to 2), added if it is not among the field's recent ones.
    Id add(std::size_t field, std::string_view text);
    std::string_view text(Id id) const { return id < m_texts.size() ? m_texts[id] : std::string_view(); }
    std::size_t count() const { return m_texts.size(); }

    static constexpr std::size_t fieldCount = 3;

private:
    std::string_view store(std::string_view text);

    std::vector<std::string_view> m_texts;
    // Characters in blocks that never move; one is filled until the next text does not fit.
    std::vector<std::unique_ptr<char[]>> m_blocks;
    char* m_fill = nullptr;
    std::size_t m_fillLeft = 0;
    // Direct-mapped by the text's hash, per field: a text whose slot another took is simply added again.
    static constexpr std::size_t recentSlots = 16;
    static constexpr Id none = ~Id { 0 };
    std::array<std::array<Id, recentSlots>, fieldCount> m_recent = [] {
        std::array<std::array<Id, recentSlots>, fieldCount> empty {};
        for (auto& field : empty)
            field.fill(none);
        return empty;
    }();
};

} // namespace store
