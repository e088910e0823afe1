#include "engine/render/Texture2D.h"

#include "engine/platform/Log.h"
#include "engine/render/PictureSize.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

namespace {
std::function<void(unsigned, unsigned)>& glDeleter()
{
    static std::function<void(unsigned, unsigned)> deleter;
    return deleter;
}

// Decodes a PNG or JPEG into RGBA rows from the top. Only those two: a picture may
// come from outside the app (a person's character, a download), and by its content
// alone SDL2_image would also hand it to readers no picture here needs (SVG, XCF, PCX...).
bool decodePicture(const std::string& path, std::vector<std::uint8_t>& pixels, int& width, int& height)
{
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file)
        return false;
    SDL_Surface* loaded = nullptr;
    const bool png = IMG_isPNG(file) != 0;
    const bool jpeg = !png && IMG_isJPG(file) != 0;
    long wide = 0;
    long high = 0;
    if (!png && !jpeg)
        IMG_SetError("neither PNG nor JPEG");
    else if (!readPictureSize(file, wide, high) || wide > mostPictureSide || high > mostPictureSide)
        IMG_SetError("more than %ld pixels a side, or no size", mostPictureSide);
    else
        loaded = png ? IMG_LoadPNG_RW(file) : IMG_LoadJPG_RW(file);
    SDL_RWclose(file);
    if (!loaded)
        return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba)
        return false;
    width = rgba->w;
    height = rgba->h;
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < height; ++y)
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4,
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
            static_cast<std::size_t>(width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}
}

Texture2D* Texture2D::createWithFile(const std::string& path)
{
    auto* texture = new Texture2D;
    if (!texture->initWithFile(path)) {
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
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
    if (path.empty() || !decodePicture(path, pixels, width, height)) {
        logMessage(LogPriority::Warn, "engine", "cannot read picture %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    m_path = path;
    return initWithRGBA(std::move(pixels), width, height);
}

bool Texture2D::initWithRGBA(std::vector<std::uint8_t> pixels, int width, int height)
{
    if (width < 0 || height < 0
        || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return false;
    m_pixels = std::move(pixels);
    m_width = width;
    m_height = height;
    m_glDirty = true;
    return true;
}

bool Texture2D::reload()
{
    if (m_path.empty())
        return !m_pixels.empty() || m_width == 0;
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
    if (!decodePicture(m_path, pixels, width, height)) {
        logMessage(LogPriority::Warn, "engine", "cannot reload picture %s", m_path.c_str());
        return false;
    }
    m_pixels = std::move(pixels);
    m_width = width;
    m_height = height;
    m_glDirty = true;
    return true;
}

bool Texture2D::setPixels(std::vector<std::uint8_t> pixels)
{
    if (pixels.size() != m_pixels.size())
        return false;
    m_pixels = std::move(pixels);
    m_glDirty = true;
    return true;
}

Color4B Texture2D::pixelAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return { 0, 0, 0, 0 };
    const std::uint8_t* p = m_pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) * 4;
    return { p[0], p[1], p[2], p[3] };
}

bool Texture2D::saveToPNG(const std::string& path) const
{
    if (m_width <= 0 || m_height <= 0)
        return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(m_pixels.data()), m_width,
        m_height, 32, m_width * 4, SDL_PIXELFORMAT_ABGR8888);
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
        m_glDirty = true;
    }
}

void Texture2D::setGLName(unsigned name, unsigned generation)
{
    if (m_glName != name || m_glGeneration != generation)
        dropGLName();
    m_glName = name;
    m_glGeneration = generation;
}

void Texture2D::dropGLName()
{
    if (m_glName != 0 && glDeleter())
        glDeleter()(m_glName, m_glGeneration);
    m_glName = 0;
    m_glDirty = true;
}

void Texture2D::setGLDeleter(std::function<void(unsigned, unsigned)> deleter)
{
    glDeleter() = std::move(deleter);
}

} // namespace engine
