/*
 * Keeps one picture's bytes in one of two places: a vector, or an SDL surface taken over from its
 * maker. While m_surface is set it is the source of the bytes, and m_size counts them in either
 * case. Asking for the vector turns a surface into one for good, so a pointer got from data()
 * before that must not be used after it.
 */
#include "engine/render/PixelBuffer.h"

#include <SDL.h>

#include <cstring>
#include <utility>

namespace engine {

PixelBuffer::PixelBuffer(std::vector<std::uint8_t> bytes)
    : m_bytes(std::move(bytes))
    , m_size(m_bytes.size())
{
}

PixelBuffer PixelBuffer::adoptSurface(SDL_Surface* surface)
{
    PixelBuffer buffer;
    if (!surface)
        return buffer;
    const std::size_t row = static_cast<std::size_t>(surface->w) * 4;
    auto* bytes = static_cast<std::uint8_t*>(surface->pixels);
    // With 3 pixels a row and a pitch of 16, row 1 moves from byte 16 to 12 and row 2 from 32 to
    // 24; source and target overlap, hence memmove.
    if (static_cast<std::size_t>(surface->pitch) != row) {
        // Rows only move towards the start, so each lands on bytes already read.
        for (int y = 1; y < surface->h; ++y)
            std::memmove(bytes + static_cast<std::size_t>(y) * row, bytes + static_cast<std::ptrdiff_t>(y) * surface->pitch, row);
    }
    buffer.m_surface = surface;
    buffer.m_size = row * static_cast<std::size_t>(surface->h);
    return buffer;
}

PixelBuffer::~PixelBuffer()
{
    clear();
}

PixelBuffer::PixelBuffer(PixelBuffer&& other) noexcept
    : m_bytes(std::move(other.m_bytes))
    , m_surface(std::exchange(other.m_surface, nullptr))
    , m_size(std::exchange(other.m_size, 0))
{
    // A moved-from vector may hold anything, so it is emptied to agree with the size of 0.
    other.m_bytes.clear();
}

PixelBuffer& PixelBuffer::operator=(PixelBuffer&& other) noexcept
{
    if (this != &other) {
        // Frees the surface held so far, which would leak once m_surface is overwritten.
        clear();
        m_bytes = std::move(other.m_bytes);
        other.m_bytes.clear();
        m_surface = std::exchange(other.m_surface, nullptr);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

const std::uint8_t* PixelBuffer::data() const
{
    return m_surface ? static_cast<const std::uint8_t*>(m_surface->pixels) : m_bytes.data();
}

const std::vector<std::uint8_t>& PixelBuffer::vector()
{
    if (m_surface) {
        const auto* bytes = static_cast<const std::uint8_t*>(m_surface->pixels);
        m_bytes.assign(bytes, bytes + m_size);
        SDL_FreeSurface(m_surface);
        m_surface = nullptr;
    }
    return m_bytes;
}

void PixelBuffer::clear()
{
    if (m_surface)
        SDL_FreeSurface(m_surface);
    m_surface = nullptr;
    // Given back to the allocator, not only emptied.
    std::vector<std::uint8_t>().swap(m_bytes);
    m_size = 0;
}

} // namespace engine
