#pragma once
// RGBA rows from the top, tightly packed, held either in a vector or in the SDL surface a decoder made.

#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace engine {

class PixelBuffer {
public:
    PixelBuffer() = default;
    explicit PixelBuffer(std::vector<std::uint8_t> bytes);
    // Takes the surface over as it is, without copying its pixels: it must be ABGR8888 (bytes R, G, B, A),
    // not run-length encoded. A pitch wider than the rows is closed up in place.
    static PixelBuffer adoptSurface(SDL_Surface* surface);
    ~PixelBuffer();
    PixelBuffer(PixelBuffer&& other) noexcept;
    PixelBuffer& operator=(PixelBuffer&& other) noexcept;
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;

    const std::uint8_t* data() const;
    std::uint8_t* data() { return const_cast<std::uint8_t*>(static_cast<const PixelBuffer*>(this)->data()); }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    // The bytes as a vector; pixels held in a surface are copied over once and the surface freed.
    const std::vector<std::uint8_t>& vector();
    void clear();

private:
    std::vector<std::uint8_t> m_bytes;
    SDL_Surface* m_surface = nullptr;
    std::size_t m_size = 0;
};

} // namespace engine
