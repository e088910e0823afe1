#pragma once
// Breaks a text into lines with one font and size, and measures them.

#include "engine/text/FontFace.h"
#include "engine/text/TextAlignment.h"

#include <string>
#include <vector>

namespace engine {

struct TextLine {
    std::u32string characters;
    float width = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    float lineHeight = 0;
    float ascender = 0;
    float widest = 0;

    // Lines end at '\n'; with maxWidth > 0 they also wrap: at spaces, between
    // CJK characters, and inside a word that is wider than the line by itself.
    static TextLayout make(FontFace* face, const std::string& text, int pixelSize, float maxWidth);
};

} // namespace engine
