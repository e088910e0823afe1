#pragma once
// A picture in memory (RGBA, rows from the top) that the renderer uploads to GL when it first draws it.

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Texture2D : public Ref {
public:
    // autoreleased; null when the file is missing or not a picture SDL2_image reads (PNG, JPEG).
    static Texture2D* createWithFile(const std::string& path);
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
    // The file it came from (empty for made pictures); reload reads it again.
    const std::string& getPath() const { return m_path; }
    bool reload();

    const std::vector<std::uint8_t>& getPixels() const { return m_pixels; }
    // Replaces the picture's pixels (same size); the GL copy is refreshed before the next draw.
    bool setPixels(std::vector<std::uint8_t> pixels);
    Color4B pixelAt(int x, int y) const;
    bool saveToPNG(const std::string& path) const;

    // Sampling: smooth (linear) by default; off gives nearest-pixel sampling.
    bool isAntiAlias() const { return m_antiAlias; }
    void setAntiAlias(bool on);

    // The renderer's side. A GL name belongs to one context generation; a
    // name from an older generation (lost context) is stale and uploaded again.
    unsigned glName() const { return m_glName; }
    unsigned glGeneration() const { return m_glGeneration; }
    bool isGLDirty() const { return m_glDirty; }
    void setGLName(unsigned name, unsigned generation);
    void markUploaded() { m_glDirty = false; }
    // How GL names are given back; set by the renderer while a context exists.
    static void setGLDeleter(std::function<void(unsigned name, unsigned generation)> deleter);

private:
    Texture2D() = default;
    void dropGLName();

    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_pixels;
    std::string m_path;
    bool m_antiAlias = true;
    unsigned m_glName = 0;
    unsigned m_glGeneration = 0;
    bool m_glDirty = true;
};

} // namespace engine
