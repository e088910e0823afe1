// The sizes read from PNG and JPEG headers before anything is decoded.

#include "engine/render/PictureSize.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using engine::mostPictureSide;
using engine::readPictureSize;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Splits a number into four bytes, high byte first, the order PNG stores its numbers in: 615 is
// 0x267 and gives 0, 0, 2, 0x67.
void big32(Bytes& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

Bytes png(std::uint32_t width, std::uint32_t height)
{
    // Eight signature bytes, the chunk length 13 and the chunk's name come to 16, so the width
    // starts at byte 16 and the height at 20. Five more header bytes end it at 29, with no
    // checksum or image data.
    Bytes bytes { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R' };
    big32(bytes, width);
    big32(bytes, height);
    bytes.insert(bytes.end(), { 8, 6, 0, 0, 0 });
    return bytes;
}

// A start, an APP0 segment that is skipped, then a baseline frame header.
Bytes jpeg(std::uint16_t width, std::uint16_t height)
{
    // The APP0 length 6 counts its own two bytes as well as the four letters; a reader that took
    // it for the letters alone would land two bytes late, past the frame marker.
    Bytes bytes { 0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x06, 'J', 'F', 'I', 'F', 0xFF, 0xC0, 0x00, 0x11, 0x08 };
    // A JPEG frame header gives the height before the width.
    for (std::uint16_t side : { height, width }) {
        bytes.push_back(static_cast<std::uint8_t>(side >> 8));
        bytes.push_back(static_cast<std::uint8_t>(side));
    }
    bytes.insert(bytes.end(), { 0x03, 0x01, 0x22, 0x00 });
    return bytes;
}

struct Read {
    bool found = false;
    long width = 0;
    long height = 0;
    // Position in the file after the reading; the file starts at 0, so 0 means the reader put it
    // back.
    Sint64 moved = 0;
};

Read read(const Bytes& bytes)
{
    Read result;
    // SDL reads from the vector's own memory without copying it, so `bytes` has to live until the
    // close.
    SDL_RWops* file = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    result.found = readPictureSize(file, result.width, result.height);
    result.moved = SDL_RWtell(file);
    SDL_RWclose(file);
    return result;
}

} // namespace

TEST(PictureSizeTest, OrdinarySidesReadAsTheHeaderGivesThem)
{
    const struct {
        const char* name;
        Bytes bytes;
        long width;
        long height;
    } cases[] = {
        { "png 1x1", png(1, 1), 1, 1 },
        { "png 615x800", png(615, 800), 615, 800 },
        { "png 4097x2", png(4097, 2), 4097, 2 },
        { "jpeg 615x800", jpeg(615, 800), 615, 800 },
        { "jpeg 65535x1", jpeg(65535, 1), 65535, 1 },
    };
    for (const auto& c : cases) {
        Read r = read(c.bytes);
        EXPECT_TRUE(r.found) << c.name;
        EXPECT_EQ(r.width, c.width) << c.name;
        EXPECT_EQ(r.height, c.height) << c.name;
        EXPECT_EQ(r.moved, 0) << c.name << ": the file is left where it was";
    }
}

// Sides of 2^31 and more are past every limit whatever the size of long: with a 32-bit long they
// must not come out negative, which would pass for a small picture.
TEST(PictureSizeTest, HugeClaimedSidesStayPastTheLimit)
{
    const std::uint32_t sides[] = { 0x80000000u, 0xC0000000u, 0xFFFFFFFFu };
    for (std::uint32_t side : sides) {
        Read r = read(png(side, side));
        ASSERT_TRUE(r.found) << side;
        EXPECT_GT(r.width, mostPictureSide) << side;
        EXPECT_GT(r.height, mostPictureSide) << side;
    }
}

TEST(PictureSizeTest, HeadersWithoutASizeAreRefused)
{
    Bytes noIhdr = png(10, 10);
    noIhdr[12] = 'X';
    Bytes scanBeforeFrame { 0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02 };
    Bytes cutPng = png(10, 10);
    // Twenty bytes end just after the width, so the height is gone.
    cutPng.resize(20);
    const Bytes cases[] = { Bytes { 'G', 'I', 'F', '8', '9', 'a' }, noIhdr, scanBeforeFrame, cutPng };
    for (const Bytes& bytes : cases) {
        Read r = read(bytes);
        EXPECT_FALSE(r.found) << bytes.size() << " bytes";
        EXPECT_EQ(r.moved, 0);
    }
}
