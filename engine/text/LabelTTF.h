#pragma once
// A text drawn with a TrueType font; its size is measured from the glyphs it draws.

#include "engine/scene/Sprite.h"
#include "engine/text/LabelAtlas.h"
#include "engine/text/TextAlignment.h"
#include "engine/text/TextLayout.h"

#include <string>

namespace engine {

class LabelTTF : public Sprite {
public:
    // autoreleased. Font names are resource paths ("ccb/fonts/GodoM.ttf");
    // an unknown font draws with the shipped one. Null when no font opens.
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    // With dimensions (width > 0) lines wrap at the width; the content size is
    // the dimensions (a height of 0 grows with the lines).
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
        TextHAlignment hAlignment, TextVAlignment vAlignment = TextVAlignment::Top);
    static LabelTTF* create(); // empty text in the shipped font

    bool initWithString(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
        TextHAlignment hAlignment, TextVAlignment vAlignment);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return m_fontName; }
    void setFontSize(float fontSize);
    float getFontSize() const { return m_fontSize; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return m_dimensions; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return m_hAlignment; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return m_vAlignment; }

    std::size_t lineCount() const { return m_layout.lines.size(); }
    float lineHeight() const { return m_layout.lineHeight; }
    // What the picture of the text (white, coverage in alpha; the colour tints it) is drawn from, made
    // on demand: a page shared with other labels, or a texture of its own for a picture too big for a
    // page. The picture is the texture rect's part of it, as large as the content rounded up.
    Texture2D* getTexture();
    // Where each line starts, in node space (origin bottom left) with its width.
    Rect lineRect(std::size_t line) const;

    void draw(Renderer& renderer, const AffineTransform& worldTransform, float displayedOpacity) override;

protected:
    std::uint64_t pixelSerial() const override;

private:
    void relayout();
    void rasterize();
    std::string m_text;
    std::string m_fontName;
    float m_fontSize = 0;
    Size m_dimensions;
    TextHAlignment m_hAlignment = TextHAlignment::Left;
    TextVAlignment m_vAlignment = TextVAlignment::Top;
    FontFace* m_face = nullptr;
    TextLayout m_layout;
    bool m_pictureDirty = true;
    // Where the picture lies on a shared page; empty while it has a texture of its own or none.
    LabelAtlas::Region m_region;
};

} // namespace engine
