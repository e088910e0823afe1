/*
 * Draws a text from the page pictures of a bitmap font, one textured quad per visible glyph. A new
 * text or font goes through relayout, which splits the text into lines, keeps the characters the
 * font has and sets the content size. Drawing then walks those stored lines and looks the glyphs
 * up again, so lines and font must change together.
 */
#include "engine/text/LabelBMFont.h"

#include "engine/render/Renderer.h"
#include "engine/text/Utf8Codec.h"

#include <algorithm>
#include <cmath>

namespace engine {

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile)
{
    auto* label = new LabelBMFont;
    if (!label->initWithString(text, fntFile)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

LabelBMFont* LabelBMFont::create()
{
    // Without a font there is nothing to lay out yet; a text set meanwhile is kept and measured
    // once setFntFile succeeds.
    auto* label = new LabelBMFont;
    label->setAnchorPoint({ 0.5f, 0.5f });
    label->autorelease();
    return label;
}

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile)
{
    // The font is looked up before any member is set, so a failure leaves the label's text and
    // font as they were.
    const BMFontConfiguration* font = BMFontConfiguration::forFile(fntFile);
    if (!font || !init())
        return false;
    setAnchorPoint({ 0.5f, 0.5f });
    m_font = font;
    m_fntFile = fntFile;
    m_text = text;
    relayout();
    return true;
}

void LabelBMFont::setString(const std::string& text)
{
    if (text == m_text)
        return;
    m_text = text;
    relayout();
}

bool LabelBMFont::setFntFile(const std::string& fntFile)
{
    const BMFontConfiguration* font = BMFontConfiguration::forFile(fntFile);
    if (!font)
        return false;
    m_font = font;
    m_fntFile = fntFile;
    relayout();
    return true;
}

void LabelBMFont::relayout()
{
    noteChange();
    // One line is there from the start, so back() below is valid even for an empty text.
    m_lines.assign(1, {});
    if (!m_font) {
        setContentSize({});
        return;
    }
    for (char32_t c : utf8::decode(m_text)) {
        if (c == '\n') {
            m_lines.emplace_back();
            continue;
        }
        Line& line = m_lines.back();
        const BMGlyph* glyph = m_font->glyph(c);
        // Characters without a glyph are not stored, which lets draw use its glyph pointers
        // unchecked. Kerning then applies between the neighbours that remain.
        if (!glyph)
            continue;
        if (!line.characters.empty())
            line.width += m_font->kerning(line.characters.back(), c);
        line.width += glyph->xAdvance;
        line.characters.push_back(c);
    }
    int widest = 0;
    for (const Line& line : m_lines)
        widest = std::max(widest, line.width);
    // An empty text still has one line in m_lines but takes no room, while "\n" alone is two lines
    // high.
    if (m_text.empty())
        setContentSize({});
    else
        setContentSize({ static_cast<float>(widest), static_cast<float>(m_font->lineHeight * static_cast<int>(m_lines.size())) });
}

void LabelBMFont::draw(Renderer& renderer, const AffineTransform& worldTransform, float displayedOpacity)
{
    if (!m_font || displayedOpacity <= 0)
        return;
    const Size& size = getContentSize();
    for (std::size_t l = 0; l < m_lines.size(); ++l) {
        const Line& line = m_lines[l];
        float pen = 0;
        if (m_alignment == TextHAlignment::Center)
            pen = std::floor((size.width - static_cast<float>(line.width)) * 0.5f);
        else if (m_alignment == TextHAlignment::Right)
            pen = size.width - static_cast<float>(line.width);
        float top = size.height - static_cast<float>(m_font->lineHeight) * static_cast<float>(l);
        for (std::size_t i = 0; i < line.characters.size(); ++i) {
            char32_t c = line.characters[i];
            const BMGlyph* glyph = m_font->glyph(c);
            if (i > 0)
                pen += static_cast<float>(m_font->kerning(line.characters[i - 1], c));
            // Glyphs without a picture, such as a space, only move the pen.
            if (glyph->page >= 0 && glyph->width > 0 && glyph->height > 0) {
                TexturedQuad quad;
                quad.texture = m_font->pages[static_cast<std::size_t>(glyph->page)].get();
                quad.textureRect = Rect(static_cast<float>(glyph->x), static_cast<float>(glyph->y),
                    static_cast<float>(glyph->width), static_cast<float>(glyph->height));
                quad.quad = Rect(pen + static_cast<float>(glyph->xOffset),
                    top - static_cast<float>(glyph->yOffset) - static_cast<float>(glyph->height),
                    static_cast<float>(glyph->width), static_cast<float>(glyph->height));
                quad.color = getColor();
                quad.opacity = displayedOpacity;
                renderer.drawTexturedQuad(worldTransform, quad);
            }
            pen += static_cast<float>(glyph->xAdvance);
        }
    }
}

} // namespace engine
