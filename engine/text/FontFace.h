#pragma once
// A TrueType/OpenType font opened with FreeType: glyph advances, line metrics and glyph bitmaps.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct GlyphBitmap {
    int left = 0; // from the pen position
    int top = 0; // from the baseline, up
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage; // width × height, rows from the top
};

class FontFace {
public:
    // The font for a label's font name: a resource name ("ccb/fonts/GodoM.ttf")
    // or a file path; anything else falls back to the shipped font, then to a
    // system CJK font. Null only when no font can be opened at all. Faces stay
    // open for the life of the process.
    static FontFace* forName(const std::string& fontName);
    // The font the app ships, as a resource name.
    static constexpr const char* shippedFont = "ccb/fonts/GodoM.ttf";

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& path() const { return m_path; }
    // Metrics at a pixel size (whole pixels, rounded up).
    float advance(char32_t c, int pixelSize);
    float kerning(char32_t left, char32_t right, int pixelSize);
    float lineHeight(int pixelSize);
    float ascender(int pixelSize);
    bool hasGlyph(char32_t c) const;
    GlyphBitmap render(char32_t c, int pixelSize);

private:
    struct Impl;
    explicit FontFace(std::unique_ptr<Impl> impl, std::string path);
    bool useSize(int pixelSize);
    std::unique_ptr<Impl> m_impl;
    std::string m_path;
    std::unordered_map<std::uint64_t, float> m_advances;
};

} // namespace engine
