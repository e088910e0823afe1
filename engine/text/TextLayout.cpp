/*
 * Turns UTF-8 text into measured lines. make() cuts the decoded text into paragraphs, then walks
 * each one with a running width, remembering the last spot where a break is allowed. Finished
 * lines pass through one lambda that measures them and keeps the widest.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/Utf8Codec.h"

#include <algorithm>

namespace engine {

namespace {
bool isSpace(char32_t c)
{
    // The no-break space U+00A0 is not listed, so words joined by it stay together.
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Scripts written without spaces may break between any two characters.
bool breaksAnywhere(char32_t c)
{
    // Hangul syllables lie outside these ranges, so Korean wraps at spaces.
    return (c >= 0x3040 && c <= 0x30FF) // kana
        || (c >= 0x3400 && c <= 0x9FFF) // ideographs
        || (c >= 0xF900 && c <= 0xFAFF) // compatibility ideographs
        || (c >= 0x3000 && c <= 0x303F) // CJK punctuation
        || (c >= 0xFF00 && c <= 0xFFEF); // full-width forms
}

float measure(FontFace* face, const std::u32string& line, int size)
{
    float width = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        width += face->advance(line[i], size);
        if (i > 0)
            width += face->kerning(line[i - 1], line[i], size);
    }
    return width;
}

std::u32string trimmedEnd(std::u32string line)
{
    while (!line.empty() && isSpace(line.back()))
        line.pop_back();
    return line;
}
}

TextLayout TextLayout::make(FontFace* face, const std::string& text, int pixelSize, float maxWidth)
{
    TextLayout layout;
    // No lines at all here, while an empty text gives one empty line.
    if (!face || pixelSize <= 0)
        return layout;
    layout.lineHeight = face->lineHeight(pixelSize);
    layout.ascender = face->ascender(pixelSize);

    std::u32string all = utf8::decode(text);
    std::vector<std::u32string> paragraphs(1);
    for (char32_t c : all) {
        // Dropping '\r' makes "\r\n" a single break; a final '\n' leaves an empty last line.
        if (c == '\n')
            paragraphs.emplace_back();
        else if (c != '\r')
            paragraphs.back().push_back(c);
    }

    auto push = [&](std::u32string line) {
        TextLine out;
        out.width = measure(face, line, pixelSize);
        out.characters = std::move(line);
        layout.widest = std::max(layout.widest, out.width);
        layout.lines.push_back(std::move(out));
    };

    for (std::u32string& paragraph : paragraphs) {
        if (maxWidth <= 0) {
            // Unwrapped lines keep their trailing spaces, which count in the width.
            push(std::move(paragraph));
            continue;
        }
        std::u32string line;
        float width = 0;
        std::size_t lastBreak = std::u32string::npos; // characters of `line` before the break
        for (std::size_t i = 0; i < paragraph.size(); ++i) {
            char32_t c = paragraph[i];
            float step = face->advance(c, pixelSize) + (line.empty() ? 0 : face->kerning(line.back(), c, pixelSize));
            bool breaksHere = !line.empty() && (isSpace(line.back()) || breaksAnywhere(c) || breaksAnywhere(line.back()));
            // A space never forces a wrap; it hangs past the limit and is trimmed. An empty line
            // takes any character, even one wider than maxWidth.
            if (!line.empty() && !isSpace(c) && width + step > maxWidth) {
                if (breaksHere)
                    lastBreak = line.size();
                std::u32string rest;
                // With 10 pixel characters, no kerning and a limit of 50, "ab cde" overflows at
                // 'e' with lastBreak 3: "ab" is pushed and "cd" starts the next line. With no
                // break known, the word is cut before `c`.
                if (lastBreak != std::u32string::npos && lastBreak > 0) {
                    rest = line.substr(lastBreak);
                    line.resize(lastBreak);
                }
                push(trimmedEnd(line));
                line = rest;
                while (!line.empty() && isSpace(line.front()))
                    line.erase(line.begin());
                // Measured afresh, because the carried part lost its leading spaces and the
                // kerning with what stood before it; `step` changes too, as `c` may have a new
                // neighbour.
                width = measure(face, line, pixelSize);
                lastBreak = std::u32string::npos;
                step = face->advance(c, pixelSize) + (line.empty() ? 0 : face->kerning(line.back(), c, pixelSize));
            }
            // Noted before `c` is appended, so the break falls just in front of it.
            if (!line.empty() && !isSpace(c) && (isSpace(line.back()) || breaksAnywhere(c) || breaksAnywhere(line.back())))
                lastBreak = line.size();
            line.push_back(c);
            width += step;
        }
        push(trimmedEnd(line));
    }
    return layout;
}

} // namespace engine
