#pragma once
// A PNG or JPEG file decoded into RGBA: plain values, made on any thread (no GL, no Ref objects).

#include "engine/render/PixelBuffer.h"

#include <cstdint>
#include <string>

namespace engine {

// What a file was when it was read, to tell later whether it still holds the same picture.
struct FileStamp {
    bool exists = false;
    std::uintmax_t size = 0;
    std::int64_t modified = 0; // the file clock's ticks

    bool operator==(const FileStamp&) const = default;
    static FileStamp of(const std::string& path);
};

class DecodedPicture {
public:
    // Only PNG and JPEG: a picture may come from outside the app (a person's character, a download),
    // and by its content alone SDL2_image would also hand it to readers no picture here needs (SVG,
    // XCF, PCX...). At most mostPictureSide pixels a side, checked before anything is decoded.
    static DecodedPicture read(const std::string& path);
    // SDL2_image sets its readers up on their first use, which two threads must not do at once:
    // called on one thread before reading on several.
    static void prepareReaders();

    bool ok() const { return m_ok; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    PixelBuffer& pixels() { return m_pixels; }
    const FileStamp& stamp() const { return m_stamp; }
    // Why it failed, as SDL2_image said.
    const std::string& error() const { return m_error; }

private:
    bool m_ok = false;
    int m_width = 0;
    int m_height = 0;
    PixelBuffer m_pixels;
    FileStamp m_stamp;
    std::string m_error;
};

} // namespace engine
