/*
 * Opens fonts through FreeType and answers questions about their metrics and glyph pictures. A
 * font name is resolved to a path, then to a face that is opened once and shared by all names
 * leading to it, with substitutes tried when it cannot be opened. Each face carries one current
 * pixel size, so every call that depends on size selects it before asking FreeType. Results are
 * copied out, since the next glyph load overwrites FreeType's slot.
 */
#include "engine/text/FontFace.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <map>

namespace engine {

namespace {
// Tried in this order, after the requested and the shipped font.
constexpr const char* systemFallbacks[] = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

// Owns the FreeType handle and all open faces; byName only points into faces. The destructor
// closes the faces before the library, because FT_Done_FreeType would otherwise free them first
// and FT_Done_Face would then work on freed memory.
struct Library {
    FT_Library handle = nullptr;
    std::map<std::string, std::unique_ptr<FontFace>> faces; // by resolved path
    std::map<std::string, FontFace*> byName;
    Library() { FT_Init_FreeType(&handle); }
    ~Library()
    {
        byName.clear();
        faces.clear();
        if (handle)
            FT_Done_FreeType(handle);
    }
};

Library& library()
{
    static Library instance;
    return instance;
}

// FreeType gives these lengths in 64ths of a pixel: 672 becomes 10.5.
float pixels(FT_Pos value)
{
    return static_cast<float>(value) / 64.0f;
}
}

// A size of 0 means that none has been selected yet, since useSize accepts only positive ones.
struct FontFace::Impl {
    FT_Face face = nullptr;
    int size = 0;
    ~Impl()
    {
        if (face)
            FT_Done_Face(face);
    }
};

FontFace::FontFace(std::unique_ptr<Impl> impl, std::string path)
    : m_impl(std::move(impl))
    , m_path(std::move(path))
{
}

FontFace::~FontFace() = default;

FontFace* FontFace::forName(const std::string& fontName)
{
    Library& lib = library();
    if (!lib.handle)
        return nullptr;
    // Keyed by where the names lead now, so that a new resource root is honoured.
    std::string key = FileUtils::get().fullPathForFilename(fontName) + '\n' + FileUtils::get().fullPathForFilename(shippedFont);
    // A stored null counts as found too: a key that led to no font is neither tried nor logged
    // again.
    if (auto found = lib.byName.find(key); found != lib.byName.end())
        return found->second;

    auto open = [&](const std::string& path) -> FontFace* {
        if (path.empty() || !FileUtils::get().isFileExist(path))
            return nullptr;
        if (auto found = lib.faces.find(path); found != lib.faces.end())
            return found->second.get();
        auto impl = std::make_unique<Impl>();
        if (FT_New_Face(lib.handle, path.c_str(), 0, &impl->face) != 0) {
            // Keeps the destructor of Impl from closing a face that was never opened.
            impl->face = nullptr;
            return nullptr;
        }
        // The lookups below pass Unicode code points, so the face must map from Unicode.
        FT_Select_Charmap(impl->face, FT_ENCODING_UNICODE);
        // The constructor is private, which rules out std::make_unique here.
        auto face = std::unique_ptr<FontFace>(new FontFace(std::move(impl), path));
        FontFace* raw = face.get();
        lib.faces[path] = std::move(face);
        return raw;
    };

    FontFace* face = open(FileUtils::get().fullPathForFilename(fontName));
    if (!face)
        face = open(FileUtils::get().fullPathForFilename(shippedFont));
    for (const char* fallback : systemFallbacks) {
        if (!face)
            face = open(fallback);
    }
    if (!face)
        logMessage(LogPriority::Error, "engine", "no font to draw \"%s\" with", fontName.c_str());
    else if (face->path() != FileUtils::get().fullPathForFilename(fontName))
        logMessage(LogPriority::Debug, "engine", "font \"%s\" drawn with %s", fontName.c_str(), face->path().c_str());
    lib.byName[key] = face;
    return face;
}

// Selects the size on the shared face, skipping the FreeType call when it is already current. The
// size is recorded only after success, so a failed one is tried again next time.
bool FontFace::useSize(int pixelSize)
{
    if (pixelSize <= 0)
        return false;
    if (m_impl->size != pixelSize) {
        if (FT_Set_Pixel_Sizes(m_impl->face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
            return false;
        m_impl->size = pixelSize;
    }
    return true;
}

float FontFace::advance(char32_t c, int pixelSize)
{
    // Size in the upper 32 bits, character in the lower 32, so the same letter at 16 and at 24
    // pixels gets separate entries.
    std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | c;
    if (auto found = m_advances.find(key); found != m_advances.end())
        return found->second;
    float value = 0;
    if (useSize(pixelSize) && FT_Load_Char(m_impl->face, c, FT_LOAD_DEFAULT) == 0)
        value = pixels(m_impl->face->glyph->advance.x);
    // A failed load is stored as 0 as well and is not repeated.
    m_advances.emplace(key, value);
    return value;
}

float FontFace::kerning(char32_t left, char32_t right, int pixelSize)
{
    if (!FT_HAS_KERNING(m_impl->face) || !useSize(pixelSize))
        return 0;
    // Starts at zero, so a failed lookup yields no kerning.
    FT_Vector delta {};
    FT_Get_Kerning(m_impl->face, FT_Get_Char_Index(m_impl->face, left), FT_Get_Char_Index(m_impl->face, right),
        FT_KERNING_DEFAULT, &delta);
    return pixels(delta.x);
}

float FontFace::lineHeight(int pixelSize)
{
    if (!useSize(pixelSize))
        return 0;
    // Rounded up to whole pixels: 18.25 becomes 19.
    return std::ceil(pixels(m_impl->face->size->metrics.height));
}

float FontFace::ascender(int pixelSize)
{
    if (!useSize(pixelSize))
        return 0;
    return std::ceil(pixels(m_impl->face->size->metrics.ascender));
}

// Index 0 is FreeType's answer for a character the font lacks. No size has to be selected for
// this.
bool FontFace::hasGlyph(char32_t c) const
{
    return FT_Get_Char_Index(m_impl->face, c) != 0;
}

// Gives an empty bitmap when the size or the glyph cannot be loaded. A blank such as a space can
// also have no pixels, yet still has an advance.
GlyphBitmap FontFace::render(char32_t c, int pixelSize)
{
    GlyphBitmap out;
    if (!useSize(pixelSize) || FT_Load_Char(m_impl->face, c, FT_LOAD_RENDER) != 0)
        return out;
    FT_GlyphSlot slot = m_impl->face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.coverage.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        // Rows are pitch bytes apart, which can be more than the width; coverage is packed without
        // that padding.
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        for (int x = 0; x < out.width; ++x) {
            // Monochrome rows hold eight pixels a byte, leftmost in the highest bit: x = 10 is bit
            // 5 of byte 1, widened to 0 or 255. Otherwise the byte at x is copied.
            std::uint8_t value = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0) : row[x];
            out.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(x)] = value;
        }
    }
    return out;
}

} // namespace engine
