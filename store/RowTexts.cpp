#include "store/RowTexts.h"

#include <cstring>
#include <functional>

namespace store {

namespace {
// Large enough that a long list's memos take a few dozen blocks, small enough for a short list.
constexpr std::size_t blockSize = std::size_t { 64 } * 1024;
}

RowTexts::Id RowTexts::add(std::size_t field, std::string_view text)
{
    Id* slot = nullptr;
    if (field < fieldCount) {
        slot = &m_recent[field][std::hash<std::string_view> {}(text) % recentSlots];
        if (*slot != none && m_texts[*slot] == text)
            return *slot;
    }
    const auto id = static_cast<Id>(m_texts.size());
    m_texts.push_back(store(text));
    if (slot)
        *slot = id;
    return id;
}

std::string_view RowTexts::store(std::string_view text)
{
    if (text.empty())
        return {};
    char* begin = nullptr;
    if (text.size() > blockSize) {
        // A text too long for a block gets one of its own; the block being filled stays so.
        m_blocks.push_back(std::make_unique<char[]>(text.size()));
        begin = m_blocks.back().get();
    } else {
        if (m_fillLeft < text.size()) {
            m_blocks.push_back(std::make_unique<char[]>(blockSize));
            m_fill = m_blocks.back().get();
            m_fillLeft = blockSize;
        }
        begin = m_fill;
        m_fill += text.size();
        m_fillLeft -= text.size();
    }
    std::memcpy(begin, text.data(), text.size());
    return { begin, text.size() };
}

} // namespace store
