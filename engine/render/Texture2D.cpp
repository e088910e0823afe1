/*
 * Keeps a picture's pixels in memory and tracks what its GL copy still lacks. Pixels arrive
 * decoded from a file or as raw RGBA, and each later change sets a dirty flag or widens a pending
 * rectangle, which the renderer reads, uploads and clears through markUploaded. A picture that
 * still matches its file drops its pixels after the upload, and readers get them back through
 * restorePixels; once painted over it counts as made and keeps them. Content serials tell one
 * state of a texture from another, while GL names go back through a deleter shared by all
 * textures.
 */
#include "engine/render/Texture2D.h"

#include "engine/platform/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace engine {

namespace {
// One deleter for all textures, held in a function static so that it is constructed on first use,
// whatever the order in which other statics start. Empty until setGLDeleter fills it, so callers
// test it before the call.
std::function<void(unsigned, unsigned)>& glDeleter()
{
    static std::function<void(unsigned, unsigned)> deleter;
    return deleter;
}
}

Texture2D* Texture2D::createWithFile(const std::string& path)
{
    auto* texture = new Texture2D;
    if (!texture->initWithFile(path)) {
        // Nothing else holds the object yet and it is not in an autorelease pool, so it is deleted
        // directly; autorelease comes only once init has succeeded.
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithDecoded(const std::string& path, DecodedPicture picture)
{
    auto* texture = new Texture2D;
    if (!texture->initWithDecoded(path, std::move(picture))) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithRGBA(std::vector<std::uint8_t> pixels, int width, int height)
{
    auto* texture = new Texture2D;
    if (!texture->initWithRGBA(std::move(pixels), width, height)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createFilled(int width, int height, Color4B color)
{
    // Tested before the casts below: a negative side turned into size_t would become a huge count.
    // A side of 0 passes and gives an empty picture.
    if (width < 0 || height < 0)
        return nullptr;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = color.r;
        pixels[i + 1] = color.g;
        pixels[i + 2] = color.b;
        pixels[i + 3] = color.a;
    }
    return createWithRGBA(std::move(pixels), width, height);
}

Texture2D::~Texture2D()
{
    dropGLName();
}

bool Texture2D::initWithFile(const std::string& path)
{
    return initWithDecoded(path, DecodedPicture::read(path));
}

bool Texture2D::initWithDecoded(const std::string& path, DecodedPicture picture)
{
    if (!picture.ok()) {
        logMessage(LogPriority::Warn, "engine", "cannot read picture %s: %s", path.c_str(), picture.error().c_str());
        return false;
    }
    takeDecoded(path, picture);
    return true;
}

// Shared by first load and reload, so it resets everything an earlier content may have left: the
// grey layout, the lost mark and the stamp. The pixels are moved out of `picture`, which the
// caller must not read for pixels afterwards.
void Texture2D::takeDecoded(const std::string& path, DecodedPicture& picture)
{
    m_pixels = std::move(picture.pixels());
    m_grey = false;
    m_width = picture.width();
    m_height = picture.height();
    m_path = path;
    m_fromFile = true;
    m_stamp = picture.stamp();
    m_fileLost = false;
    // The size may differ from the old one, so the whole picture is uploaded, not a rectangle.
    m_glDirty = true;
    m_contentSerial = nextContentSerial();
    noteRepaint();
}

bool Texture2D::initWithRGBA(std::vector<std::uint8_t> pixels, int width, int height)
{
    // The size must match exactly: 2 × 3 pixels need 24 bytes. Negative sides are refused first,
    // since two of them would multiply to a plausible count after the casts.
    if (width < 0 || height < 0 || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return false;
    m_pixels = PixelBuffer(std::move(pixels));
    m_grey = false;
    m_width = width;
    m_height = height;
    m_fromFile = false;
    m_fileLost = false;
    m_glDirty = true;
    m_contentSerial = nextContentSerial();
    noteRepaint();
    return true;
}

bool Texture2D::reload()
{
    // The path decides here, not m_fromFile: a picture read from a file and then painted over
    // keeps its path, so reload brings the file's content back. With no path, the answer is only
    // whether the picture has what it needs.
    if (m_path.empty())
        return !m_pixels.empty() || m_width == 0;
    DecodedPicture picture = DecodedPicture::read(m_path);
    if (!picture.ok()) {
        logMessage(LogPriority::Warn, "engine", "cannot reload picture %s", m_path.c_str());
        return false;
    }
    takeDecoded(m_path, picture);
    return true;
}

// Const because readers call it: it changes only mutable members. The serial and dirty flags stay
// as they are, since the pixels that come back are the ones GL was given.
bool Texture2D::restorePixels() const
{
    if (holdsPixels())
        return true;
    if (!m_fromFile || m_fileLost)
        return false;
    // Another picture under the same name would not be what GL shows nor fit the frames cut from it.
    DecodedPicture picture;
    // The stamp is compared before the decode to spare the work for a changed file, and again
    // below on what was read, since the file can change between the two.
    if (FileStamp::of(m_path) == m_stamp)
        picture = DecodedPicture::read(m_path);
    if (!picture.ok() || picture.stamp() != m_stamp || picture.width() != m_width || picture.height() != m_height) {
        logMessage(LogPriority::Warn, "engine", "picture %s changed or went since it was read: its pixels are lost",
            m_path.c_str());
        // Remembered so that later readers fail at once, without another decode and another
        // warning each time. New content clears it.
        m_fileLost = true;
        return false;
    }
    m_pixels = std::move(picture.pixels());
    return true;
}

const std::vector<std::uint8_t>& Texture2D::getPixels() const
{
    // The result is not tested: when the file is lost m_pixels stays empty and so does the vector
    // returned. A grey picture is a made one and has its pixels already.
    restorePixels();
    if (!m_grey)
        return m_pixels.vector();
    // The RGBA copy is rebuilt at each call, so it follows changes to the stored pairs. A stored
    // pair (200, 128) becomes (200, 200, 200, 128). The reference stays the texture's own and its
    // content is overwritten by the next call.
    m_expanded.resize(byteCount());
    const std::uint8_t* from = m_pixels.data();
    for (std::size_t i = 0, o = 0; o < m_expanded.size(); i += 2, o += 4) {
        m_expanded[o] = m_expanded[o + 1] = m_expanded[o + 2] = from[i];
        m_expanded[o + 3] = from[i + 1];
    }
    return m_expanded;
}

// `count` is in pixels, and the room needed at `to` depends on m_grey: 4 bytes each, or 2 for a
// grey picture, where green and blue are dropped.
void Texture2D::store(std::uint8_t* to, const std::uint8_t* pixels, std::size_t count) const
{
    if (!m_grey) {
        std::memcpy(to, pixels, count * 4);
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        to[i * 2] = pixels[i * 4];
        to[i * 2 + 1] = pixels[i * 4 + 3];
    }
}

bool Texture2D::setGrey(bool grey)
{
    if (grey == m_grey)
        return true;
    // A file's pixels can be dropped and decoded again as RGBA, which would not fit the two-byte
    // layout.
    if (m_fromFile)
        return false;
    const std::size_t count = static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height);
    std::vector<std::uint8_t> pixels(count * (grey ? 2 : 4));
    if (grey) {
        // Set before store, which picks its layout by this flag. The other branch needs the
        // reverse order: getPixels expands only while the flag is still true.
        m_grey = true;
        store(pixels.data(), m_pixels.data(), count);
    } else {
        pixels = getPixels();
        m_grey = false;
    }
    m_pixels = PixelBuffer(std::move(pixels));
    m_expanded = {};
    m_glDirty = true;
    m_contentSerial = nextContentSerial();
    return true;
}

bool Texture2D::setPixelsHigh(int height, Color4B fill)
{
    if (height < 0 || !restorePixels())
        return false;
    // In stored bytes, so grey pictures work too. An RGBA picture 4 wide going from 3 to 5 rows
    // has rows of 16 bytes: 48 are kept and the remaining 32 filled, 8 pixels.
    const std::size_t row = static_cast<std::size_t>(m_width) * bytesPerPixel();
    std::vector<std::uint8_t> pixels(row * static_cast<std::size_t>(height));
    const std::size_t kept = row * static_cast<std::size_t>(std::min(height, m_height));
    if (kept > 0)
        std::memcpy(pixels.data(), m_pixels.data(), kept);
    const std::uint8_t colour[4] = { fill.r, fill.g, fill.b, fill.a };
    for (std::size_t at = kept; at < pixels.size(); at += bytesPerPixel())
        store(pixels.data() + at, colour, 1);
    m_pixels = PixelBuffer(std::move(pixels));
    m_height = height;
    m_fromFile = false;
    m_fileLost = false;
    m_glDirty = true;
    // The whole picture goes up again, and an old rectangle could reach past the new height.
    m_pendingRect = {};
    m_contentSerial = nextContentSerial();
    return true;
}

bool Texture2D::setPixels(std::vector<std::uint8_t> pixels)
{
    if (pixels.size() != byteCount())
        return false;
    // Callers give RGBA whatever the layout, so a grey picture packs it first: 16 bytes, 4 pixels,
    // become 8.
    if (m_grey) {
        std::vector<std::uint8_t> packed(pixels.size() / 2);
        store(packed.data(), pixels.data(), pixels.size() / 4);
        pixels = std::move(packed);
    }
    m_pixels = PixelBuffer(std::move(pixels));
    m_fromFile = false;
    m_fileLost = false;
    m_glDirty = true;
    m_contentSerial = nextContentSerial();
    noteRepaint();
    return true;
}

bool Texture2D::setPixelsInRect(const PixelRect& rect, const std::uint8_t* pixels)
{
    // Written as width > m_width - x because x + width could overflow an int; x is known to be 0
    // or more by then. restorePixels comes last, so a bad rectangle costs no file read, and it is
    // needed because the pixels around the rectangle must be kept.
    if (rect.isEmpty() || rect.x < 0 || rect.y < 0 || rect.width > m_width - rect.x || rect.height > m_height - rect.y || !pixels
        || !restorePixels())
        return false;
    const std::size_t row = static_cast<std::size_t>(rect.width) * 4;
    for (int y = 0; y < rect.height; ++y)
        store(const_cast<std::uint8_t*>(storedAt(rect.x, rect.y + y)), pixels + static_cast<std::size_t>(y) * row,
            static_cast<std::size_t>(rect.width));
    m_fromFile = false;
    m_fileLost = false;
    m_contentSerial = nextContentSerial();
    // A whole upload to come takes these pixels too.
    if (m_glDirty)
        return true;
    if (m_pendingRect.isEmpty()) {
        m_pendingRect = rect;
    } else {
        // One bounding rectangle stands for all changes: (2, 2, 4, 4) joined with (10, 3, 2, 5)
        // gives (2, 2, 10, 6). Pixels between them go up again from the same store, so GL gets
        // what it already shows there.
        const int x0 = std::min(m_pendingRect.x, rect.x);
        const int y0 = std::min(m_pendingRect.y, rect.y);
        const int x1 = std::max(m_pendingRect.x + m_pendingRect.width, rect.x + rect.width);
        const int y1 = std::max(m_pendingRect.y + m_pendingRect.height, rect.y + rect.height);
        m_pendingRect = { x0, y0, x1 - x0, y1 - y0 };
    }
    return true;
}

std::vector<std::uint8_t> Texture2D::packRect(const PixelRect& rect, bool luminanceAlpha) const
{
    std::vector<std::uint8_t> packed;
    if (rect.isEmpty() || rect.x < 0 || rect.y < 0 || rect.width > m_width - rect.x || rect.height > m_height - rect.y
        || !restorePixels())
        return packed;
    const std::size_t count = static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height);
    packed.resize(count * (luminanceAlpha ? 2 : 4));
    std::uint8_t* out = packed.data();
    const std::size_t stored = bytesPerPixel();
    // The alpha of a stored pixel is its last byte, its luminance (or red) its first.
    for (int y = 0; y < rect.height; ++y) {
        const std::uint8_t* from = storedAt(rect.x, rect.y + y);
        const std::size_t row = static_cast<std::size_t>(rect.width) * stored;
        // The layout asked for is the stored one, so whole rows are copied. Otherwise the loop
        // below converts: RGBA gives up its bytes 0 and 3, a grey pair repeats its first byte
        // three times.
        if (luminanceAlpha == m_grey) {
            std::memcpy(out, from, row);
            out += row;
            continue;
        }
        for (std::size_t i = 0; i < row; i += stored) {
            *out++ = from[i];
            if (!luminanceAlpha) {
                *out++ = from[i];
                *out++ = from[i];
            }
            *out++ = from[i + stored - 1];
        }
    }
    return packed;
}

Color4B Texture2D::pixelAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || !restorePixels())
        return { 0, 0, 0, 0 };
    const std::uint8_t* p = storedAt(x, y);
    if (m_grey)
        return { p[0], p[0], p[0], p[1] };
    return { p[0], p[1], p[2], p[3] };
}

bool Texture2D::saveToPNG(const std::string& path) const
{
    if (m_width <= 0 || m_height <= 0 || !restorePixels())
        return false;
    // RGBA is taken straight from the buffer, since getPixels would first copy pixels held in a
    // surface into a vector. The SDL surface made here only borrows the bytes: freeing it leaves
    // them alone.
    const std::uint8_t* rgba = m_grey ? getPixels().data() : m_pixels.data();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba), m_width, m_height, 32, m_width * 4,
        SDL_PIXELFORMAT_ABGR8888);
    if (!surface)
        return false;
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok)
        logMessage(LogPriority::Warn, "engine", "cannot write picture %s", path.c_str());
    return ok;
}

void Texture2D::setAntiAlias(bool on)
{
    if (m_antiAlias != on) {
        m_antiAlias = on;
        // Only the sampling is set again in GL, with no upload, yet the serial moves on because
        // the picture can look different.
        m_glFilterDirty = true;
        m_contentSerial = nextContentSerial();
        noteRepaint();
    }
}

const std::uint8_t* Texture2D::pixelsForUpload()
{
    if (m_width == 0 || m_height == 0 || !restorePixels())
        return nullptr;
    return m_pixels.data();
}

// Call it after pixelsForUpload, which brings the pixels back if they went. All pixels are checked
// before the first is written, so a refusal leaves the RGBA whole. Success leaves pairs in the
// first half of a buffer that m_grey still calls RGBA, so no reader may come before markUploaded.
bool Texture2D::packGreyForUpload()
{
    if (!m_fromFile || m_pixels.empty())
        return false;
    std::uint8_t* bytes = m_pixels.data();
    const std::size_t size = m_pixels.size();
    for (std::size_t i = 0; i < size; i += 4) {
        if (bytes[i] != bytes[i + 1] || bytes[i] != bytes[i + 2])
            return false;
    }
    // Each pair lands at or before the pixel it comes from.
    for (std::size_t i = 0, o = 0; i < size; i += 4, o += 2) {
        bytes[o] = bytes[i];
        bytes[o + 1] = bytes[i + 3];
    }
    return true;
}

std::uint64_t Texture2D::s_repaints = 0;

std::uint64_t Texture2D::nextContentSerial()
{
    // Textures are made on the GL thread, but a counter costs nothing to make safe.
    static std::atomic<std::uint64_t> next { 1 };
    // Relaxed order is enough: the numbers need only be distinct, and they order no other memory.
    // Counting starts at 1, which leaves 0 free to mean no serial.
    return next.fetch_add(1, std::memory_order_relaxed);
}

void Texture2D::markUploaded()
{
    m_glDirty = false;
    m_pendingRect = {};
    m_glFilterDirty = false;
    // Last, and only for pictures still equal to their file; made ones have no other source for
    // their pixels.
    letFilePixelsGo();
}

// A different name or generation gives the old name back and marks the picture dirty, so
// markUploaded must come after this call, not before it.
void Texture2D::setGLName(unsigned name, unsigned generation)
{
    if (m_glName != name || m_glGeneration != generation)
        dropGLName();
    m_glName = name;
    m_glGeneration = generation;
}

void Texture2D::dropGLName()
{
    // The generation goes along so that the deleter can tell which context the name belongs to.
    // With no deleter set the name is simply forgotten.
    if (m_glName != 0 && glDeleter())
        glDeleter()(m_glName, m_glGeneration);
    m_glName = 0;
    m_glDirty = true;
}

void Texture2D::releaseGLName(unsigned name, unsigned generation)
{
    if (name != 0 && glDeleter())
        glDeleter()(name, generation);
}

// An empty function turns giving back off: names dropped from then on are only forgotten.
void Texture2D::setGLDeleter(std::function<void(unsigned, unsigned)> deleter)
{
    glDeleter() = std::move(deleter);
}

} // namespace engine
