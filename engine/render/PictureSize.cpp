#include "engine/render/PictureSize.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace engine {

namespace {

bool readByte(SDL_RWops* file, std::uint8_t& byte)
{
    return SDL_RWread(file, &byte, 1, 1) == 1;
}

bool readBig16(SDL_RWops* file, long& value)
{
    std::uint8_t bytes[2];
    if (SDL_RWread(file, bytes, 1, 2) != 2)
        return false;
    value = (static_cast<long>(bytes[0]) << 8) | bytes[1];
    return true;
}

// Unsigned, then held within long: where long has 32 bits (armhf, i386) a side of 2^31 or more would
// otherwise come out negative and pass for a small one.
long big32(const std::uint8_t* bytes)
{
    const std::uint32_t value = (std::uint32_t { bytes[0] } << 24) | (std::uint32_t { bytes[1] } << 16)
        | (std::uint32_t { bytes[2] } << 8) | bytes[3];
    constexpr auto longest = static_cast<unsigned long>(std::numeric_limits<long>::max());
    return static_cast<long>(std::min<unsigned long>(value, longest));
}

bool pngSize(SDL_RWops* file, long& width, long& height)
{
    static const std::uint8_t signature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    std::uint8_t head[24];
    // The 8 signature bytes are followed by a 4-byte chunk length, so the chunk type sits at 12,
    // the width at 16 and the height at 20.
    if (SDL_RWread(file, head, 1, sizeof head) != sizeof head || std::memcmp(head, signature, 8) != 0
        || std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    width = big32(head + 16);
    height = big32(head + 20);
    return true;
}

// Walks the segments as libjpeg does until the first frame header (SOFn).
bool jpegSize(SDL_RWops* file, long& width, long& height)
{
    std::uint8_t first = 0;
    std::uint8_t second = 0;
    if (!readByte(file, first) || !readByte(file, second) || first != 0xFF || second != 0xD8)
        return false;
    for (;;) {
        std::uint8_t byte = 0;
        if (!readByte(file, byte))
            return false;
        if (byte != 0xFF)
            continue; // stray bytes between segments, which libjpeg skips too
        // A marker may be padded with several 0xFF bytes; the first other byte is its code.
        std::uint8_t marker = 0xFF;
        while (marker == 0xFF)
            if (!readByte(file, marker))
                return false;
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // no length follows
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA)
            return false; // a second start, the end or the image data before any frame
        long length = 0;
        // The length counts its own two bytes: 16 leaves 14 to skip, and below 2 the seek would go
        // backwards.
        if (!readBig16(file, length) || length < 2)
            return false;
        // C4, C8 and CC lie in the SOFn range but are not frame headers.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            std::uint8_t precision = 0;
            // Height is stored before width, and && keeps the reads in that order.
            return readByte(file, precision) && readBig16(file, height) && readBig16(file, width);
        }
        if (SDL_RWseek(file, length - 2, RW_SEEK_CUR) < 0)
            return false;
    }
}

} // namespace

bool readPictureSize(SDL_RWops* file, long& width, long& height)
{
    const Sint64 start = SDL_RWtell(file);
    if (start < 0)
        return false;
    bool found = pngSize(file, width, height);
    if (!found) {
        SDL_RWseek(file, start, RW_SEEK_SET);
        found = jpegSize(file, width, height);
    }
    SDL_RWseek(file, start, RW_SEEK_SET);
    return found;
}

} // namespace engine
