#pragma once
// A bitmap font read from the BMFont text format (".fnt") and its page pictures.
//
// Lines the reader uses (other lines and keys are ignored):
//   common lineHeight=32 base=26 scaleW=256 scaleH=256 pages=1
//   page id=0 file="font_0.png"            (beside the .fnt)
//   char id=65 x=0 y=0 width=20 height=24 xoffset=0 yoffset=4 xadvance=20 page=0
//   kerning first=65 second=86 amount=-2

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct BMGlyph {
    int x = 0, y = 0, width = 0, height = 0;
    int xOffset = 0, yOffset = 0, xAdvance = 0;
    int page = 0;
};

class BMFontConfiguration {
public:
    // Read once per file and kept; null when the file or a page picture cannot be read.
    static const BMFontConfiguration* forFile(const std::string& fntFile);
    static void purge();
    // The page pictures the file names, under the names the texture cache is asked for,
    // without loading anything (to decode them ahead).
    static std::vector<std::string> pagePictures(const std::string& fntFile);
    // Parses the descriptor text; pages are loaded from `folder` through the texture cache.
    static std::unique_ptr<BMFontConfiguration> parse(const std::string& text, const std::string& folder);

    int lineHeight = 0;
    int base = 0;
    std::map<char32_t, BMGlyph> glyphs;
    std::map<std::pair<char32_t, char32_t>, int> kernings;
    std::vector<RefPtr<Texture2D>> pages;

    const BMGlyph* glyph(char32_t c) const;
    int kerning(char32_t left, char32_t right) const;
};

} // namespace engine
