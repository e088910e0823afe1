#pragma once
// A picture (RGBA, rows from the top) that the renderer uploads to GL when it first draws it.

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"
#include "engine/render/DecodedPicture.h"
#include "engine/render/PixelBuffer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// A rectangle of a picture's pixels, origin at its top left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelRect&) const = default;
};

class Texture2D : public Ref {
public:
    // autoreleased; null when the file is missing or not a picture SDL2_image reads (PNG, JPEG).
    static Texture2D* createWithFile(const std::string& path);
    // autoreleased; what DecodedPicture::read made of `path` (on another thread, say). Null, with the
    // same warning as createWithFile, when that decode failed.
    static Texture2D* createWithDecoded(const std::string& path, DecodedPicture picture);
    // autoreleased; `pixels` holds width × height RGBA values, rows from the top. Null on a size mismatch.
    static Texture2D* createWithRGBA(std::vector<std::uint8_t> pixels, int width, int height);
    // autoreleased; a picture of one colour.
    static Texture2D* createFilled(int width, int height, Color4B color);
    ~Texture2D() override;

    bool initWithFile(const std::string& path);
    bool initWithRGBA(std::vector<std::uint8_t> pixels, int width, int height);

    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    Size getContentSize() const { return { static_cast<float>(m_width), static_cast<float>(m_height) }; }
    // The file it came from (empty for made pictures).
    const std::string& getPath() const { return m_path; }
    // Reads the file again now and takes what it holds, a changed file too; false (nothing changed)
    // when it cannot be read. Made pictures have nothing to read.
    bool reload();

    // A picture read from a file lets its pixels go once the GL copy is made (the file has them);
    // these read the file again and keep what they read. If the file has gone or changed since,
    // the pixels are lost: getPixels is empty, pixelAt transparent and saveToPNG false, while the
    // GL copy goes on showing the picture until the context goes. Made pictures keep their pixels.
    const std::vector<std::uint8_t>& getPixels() const;
    Color4B pixelAt(int x, int y) const;
    bool saveToPNG(const std::string& path) const;
    // Replaces the picture's pixels (same size); the GL copy is refreshed before the next draw. The
    // picture is a made one from then on: the file no longer holds these pixels.
    bool setPixels(std::vector<std::uint8_t> pixels);
    // Replaces the pixels of `rect` (rect.width × rect.height RGBA values, rows from the top); only
    // that rectangle goes to GL before the next draw. False, with nothing changed, when the rectangle
    // is empty or not wholly inside the picture, or the picture's pixels are lost. Like setPixels it
    // makes a picture read from a file a made one.
    bool setPixelsInRect(const PixelRect& rect, const std::uint8_t* pixels);
    // The caller vouches that every pixel is and stays grey (R = G = B), as white text on a clear
    // ground is: the picture keeps luminance and alpha only, half the bytes, and GL gets them so,
    // without a scan of the pixels at each upload. Readers still see RGBA (getPixels makes a copy of
    // them). Of a pixel given later only its red stands for the three. Made pictures only: false for
    // a picture read from a file.
    bool setGrey(bool grey);
    bool isGrey() const { return m_grey; }
    // Makes the picture `height` rows high: the rows it had stay where they were (those past the new
    // height go), new ones are `fill`. The GL copy is made again.
    bool setPixelsHigh(int height, Color4B fill);
    // False while a picture read from a file goes without its pixels.
    bool holdsPixels() const { return !m_pixels.empty() || m_width == 0 || m_height == 0; }

    // Sampling: smooth (linear) by default; off gives nearest-pixel sampling.
    bool isAntiAlias() const { return m_antiAlias; }
    // Changes, to a number no texture had before, whenever what the picture shows may have
    // changed (its pixels or its sampling), so that a frame can tell it from the last one.
    std::uint64_t contentSerial() const { return m_contentSerial; }
    void setAntiAlias(bool on);
    // Moves on whenever a picture made before has its pixels replaced, read again or sampled
    // otherwise, anywhere: what was drawn from it may show differently. A rectangle replaced with
    // setPixelsInRect does not count: its owner (a label on a shared page) reports its own change.
    static std::uint64_t repaintCount() { return s_repaints; }

    // The renderer's side. A GL name belongs to one context generation; a
    // name from an older generation (lost context) is stale and uploaded again.
    unsigned glName() const { return m_glName; }
    unsigned glGeneration() const { return m_glGeneration; }
    // The pixels must go to GL (new, changed, or the GL copy is gone).
    bool isGLDirty() const { return m_glDirty; }
    // Only the sampling changed.
    bool isGLFilterDirty() const { return m_glFilterDirty; }
    // Pixels replaced since the last upload, when the GL copy is otherwise current: the bounds of
    // every rectangle given to setPixelsInRect since. Empty when there are none.
    const PixelRect& pendingRect() const { return m_pendingRect; }
    // The pixels of `rect` (inside the picture), tightly packed for GL: RGBA, or luminance and
    // alpha (the red and alpha bytes) for a GL copy made of grey pixels. Empty when they are lost.
    std::vector<std::uint8_t> packRect(const PixelRect& rect, bool luminanceAlpha) const;
    // How the GL copy was made at its whole upload; a rectangle replaced later goes the same way.
    bool isGLLuminanceAlpha() const { return m_glLuminanceAlpha; }
    void setGLLuminanceAlpha(bool on) { m_glLuminanceAlpha = on; }
    void setGLName(unsigned name, unsigned generation);
    // What to upload, RGBA (luminance and alpha for a grey picture); a picture that let its pixels
    // go reads its file again. Null when there is nothing to upload (0 wide or high) or the file no
    // longer holds the picture.
    const std::uint8_t* pixelsForUpload();
    // For a picture read from a file whose every pixel is grey (R = G = B: white glyphs on a
    // clear ground, say): packs the pixels to luminance and alpha in place, half the size for GL,
    // and says so. The shader reads (L, L, L, A), the very values of the RGBA. The packed pixels
    // are only good for the upload that follows; markUploaded lets them go.
    bool packGreyForUpload();
    // The GL copy holds the pixels now: a picture read from a file lets its own go.
    void markUploaded();
    // Drawn from a current GL copy: what a reader read back from the file goes again.
    void letFilePixelsGo()
    {
        if (m_fromFile && !m_pixels.empty())
            m_pixels.clear();
    }
    void markFilterApplied() { m_glFilterDirty = false; }
    // How GL names are given back; set by the renderer while a context exists.
    static void setGLDeleter(std::function<void(unsigned name, unsigned generation)> deleter);
    // Gives back a GL texture the renderer made outside any Texture2D (a kept picture's), as a
    // texture's own name goes: nothing happens when its context has gone.
    static void releaseGLName(unsigned name, unsigned generation);

private:
    Texture2D() = default;
    bool initWithDecoded(const std::string& path, DecodedPicture picture);
    void takeDecoded(const std::string& path, DecodedPicture& picture);
    // Reads the file again if the pixels went; false when they cannot come back.
    bool restorePixels() const;
    std::size_t byteCount() const { return static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4; }
    std::size_t bytesPerPixel() const { return m_grey ? 2 : 4; }
    // The stored bytes of pixel (x, y).
    const std::uint8_t* storedAt(int x, int y) const
    {
        return m_pixels.data()
            + (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) * bytesPerPixel();
    }
    // Stores RGBA `pixels` (count of them) at `to`, in the picture's layout.
    void store(std::uint8_t* to, const std::uint8_t* pixels, std::size_t count) const;
    void dropGLName();
    // A picture already made shows something else from now on (made for the first time: nothing to report).
    void noteRepaint()
    {
        if (m_made)
            ++s_repaints;
        m_made = true;
    }

    int m_width = 0;
    int m_height = 0;
    // Filled again from the file by the const readers.
    mutable PixelBuffer m_pixels;
    // What getPixels gives of a grey picture.
    mutable std::vector<std::uint8_t> m_expanded;
    std::string m_path;
    // The pixels are the file's as it was at m_stamp, so they may go after the upload.
    bool m_fromFile = false;
    FileStamp m_stamp;
    // The file no longer gave the picture: not tried again until reload.
    mutable bool m_fileLost = false;
    bool m_antiAlias = true;
    unsigned m_glName = 0;
    unsigned m_glGeneration = 0;
    bool m_glDirty = true;
    bool m_glFilterDirty = false;
    bool m_grey = false;
    bool m_glLuminanceAlpha = false;
    PixelRect m_pendingRect;
    std::uint64_t m_contentSerial = nextContentSerial();
    bool m_made = false;

    static std::uint64_t nextContentSerial();
    static std::uint64_t s_repaints;
};

} // namespace engine
