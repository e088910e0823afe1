/*
 * Text is measured at once but drawn late. Setters that alter the lines or the size go through
 * relayout(), which sets the content size and marks the picture stale; the alignment setters only
 * mark it. The next getTexture() or draw() then runs rasterize(), which paints glyphs where
 * lineRect() puts each line and stores the result on a shared atlas page, or in a texture of the
 * label's own when the atlas gives no place.
 */
#include "engine/text/LabelTTF.h"

#include <algorithm>
#include <cmath>

namespace engine {

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize)
{
    // Empty dimensions mean no wrapping and a content as large as the text, so centring shows only
    // between lines of different widths.
    return create(text, fontName, fontSize, {}, TextHAlignment::Center, TextVAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
    TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    auto* label = new LabelTTF;
    if (!label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

LabelTTF* LabelTTF::create()
{
    return create("", FontFace::shippedFont, 12);
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
    TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    if (!Sprite::init())
        return false;
    // Found before any field is stored, since relayout() measures with it.
    m_face = FontFace::forName(fontName);
    if (!m_face)
        return false;
    m_text = text;
    m_fontName = fontName;
    m_fontSize = fontSize;
    m_dimensions = dimensions;
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    relayout();
    return true;
}

void LabelTTF::setString(const std::string& text)
{
    if (text == m_text)
        return;
    m_text = text;
    relayout();
}

void LabelTTF::setFontName(const std::string& fontName)
{
    if (fontName == m_fontName)
        return;
    // Name and face change together or not at all, so a failed lookup leaves the label as it was.
    if (FontFace* face = FontFace::forName(fontName)) {
        m_face = face;
        m_fontName = fontName;
        relayout();
    }
}

void LabelTTF::setFontSize(float fontSize)
{
    if (fontSize == m_fontSize)
        return;
    m_fontSize = fontSize;
    relayout();
}

void LabelTTF::setDimensions(const Size& dimensions)
{
    m_dimensions = dimensions;
    relayout();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment)
{
    noteChange();
    m_hAlignment = alignment;
    // Line breaks and content size do not depend on alignment, so only the picture is redone.
    m_pictureDirty = true;
}

void LabelTTF::setVerticalAlignment(TextVAlignment alignment)
{
    noteChange();
    m_vAlignment = alignment;
    m_pictureDirty = true;
}

void LabelTTF::relayout()
{
    noteChange();
    // 12.5 becomes 13, and a size under 0.5 becomes 0, which lays out no lines. rasterize() must
    // round the same way, or glyphs would not match the measured widths.
    int pixelSize = static_cast<int>(std::lround(m_fontSize));
    m_layout = TextLayout::make(m_face, m_text, pixelSize, m_dimensions.width);
    Size size;
    // An empty text still lays out as one empty line; without this test it would be a line high.
    if (!m_text.empty()) {
        size.width = std::ceil(m_layout.widest);
        size.height = m_layout.lineHeight * static_cast<float>(m_layout.lines.size());
    }
    if (m_dimensions.width > 0)
        size.width = m_dimensions.width;
    if (m_dimensions.height > 0)
        size.height = m_dimensions.height;
    setContentSize(size);
    m_pictureDirty = true;
}

Rect LabelTTF::lineRect(std::size_t line) const
{
    if (line >= m_layout.lines.size())
        return {};
    const Size& size = getContentSize();
    float width = m_layout.lines[line].width;
    float x = 0;
    if (m_hAlignment == TextHAlignment::Center)
        x = std::floor((size.width - width) * 0.5f);
    else if (m_hAlignment == TextHAlignment::Right)
        x = size.width - width;
    float block = m_layout.lineHeight * static_cast<float>(m_layout.lines.size());
    float top = 0; // from the top of the content
    // A block higher than the fixed height gives a negative top: 60 centred in 40 starts at -10.
    if (m_vAlignment == TextVAlignment::Center)
        top = std::floor((size.height - block) * 0.5f);
    else if (m_vAlignment == TextVAlignment::Bottom)
        top = size.height - block;
    top += m_layout.lineHeight * static_cast<float>(line);
    return { x, size.height - top - m_layout.lineHeight, width, m_layout.lineHeight };
}

Texture2D* LabelTTF::getTexture()
{
    if (m_pictureDirty)
        rasterize();
    return Sprite::getTexture();
}

void LabelTTF::rasterize()
{
    // Cleared first, so that the early return counts as drawn too and an empty label does not come
    // back here each frame.
    m_pictureDirty = false;
    Size size = getContentSize();
    int width = static_cast<int>(std::ceil(size.width));
    int height = static_cast<int>(std::ceil(size.height));
    if (width <= 0 || height <= 0 || !m_face) {
        Sprite::setTexture(nullptr);
        m_region.reset();
        return;
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    // White everywhere with zero alpha, so smooth sampling at glyph edges mixes in no dark colour.
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
    int pixelSize = static_cast<int>(std::lround(m_fontSize));
    for (std::size_t l = 0; l < m_layout.lines.size(); ++l) {
        Rect line = lineRect(l);
        float pen = line.origin.x;
        // Rows from the top of the picture.
        int baseline = static_cast<int>(std::lround(size.height - line.maxY() + m_layout.ascender));
        const std::u32string& chars = m_layout.lines[l].characters;
        for (std::size_t i = 0; i < chars.size(); ++i) {
            // Sums kerning and advance as the layout's measuring does. The pen stays fractional
            // and is rounded per glyph, so rounding errors do not add up.
            if (i > 0)
                pen += m_face->kerning(chars[i - 1], chars[i], pixelSize);
            GlyphBitmap glyph = m_face->render(chars[i], pixelSize);
            int x0 = static_cast<int>(std::lround(pen)) + glyph.left;
            // glyph.top counts up from the baseline, rows count down: baseline 16 and top 12 start
            // at row 4.
            int y0 = baseline - glyph.top;
            for (int gy = 0; gy < glyph.height; ++gy) {
                int y = y0 + gy;
                // Glyphs can reach outside the picture, for one when fixed dimensions are too
                // small; unchecked, they would write into other rows or past the buffer.
                if (y < 0 || y >= height)
                    continue;
                for (int gx = 0; gx < glyph.width; ++gx) {
                    int x = x0 + gx;
                    if (x < 0 || x >= width)
                        continue;
                    std::uint8_t a = glyph.coverage[static_cast<std::size_t>(gy) * static_cast<std::size_t>(glyph.width)
                        + static_cast<std::size_t>(gx)];
                    std::uint8_t& dst =
                        pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4
                            + 3];
                    // Where glyph boxes overlap the larger coverage wins, so an empty corner does
                    // not erase the glyph before.
                    dst = std::max(dst, a);
                }
            }
            pen += m_face->advance(chars[i], pixelSize);
        }
    }
    // The picture is rounded up (a height of 20.5 gives 21 rows), so the measured size is put back
    // after the sprite has its new frame or texture.
    Size keep = getContentSize();
    LabelAtlas::Region region = LabelAtlas::shared()->place(pixels, width, height);
    if (region) {
        setDisplayFrame(SpriteFrame::createWithTexture(region.page(), region.textureRect()));
    } else {
        // place() only read the buffer, so it is still whole here.
        Texture2D* texture = Texture2D::createWithRGBA(std::move(pixels), width, height);
        texture->setGrey(true);
        Sprite::setTexture(nullptr);
        Sprite::setTexture(texture);
    }
    // The old place goes once the new one is taken: a label alone on its page keeps the page.
    m_region = std::move(region);
    setContentSize(keep);
}

void LabelTTF::draw(Renderer& renderer, const AffineTransform& worldTransform, float displayedOpacity)
{
    if (m_pictureDirty)
        rasterize();
    Sprite::draw(renderer, worldTransform, displayedOpacity);
}

// Zero while the label has no place on a page.
std::uint64_t LabelTTF::pixelSerial() const
{
    // Another label's new text on the same page leaves this one's pixels as they were.
    return m_region.serial();
}

} // namespace engine
