#pragma once
// A text drawn with a bitmap font (BMFont ".fnt" and its page pictures); sized by the font's metrics.

#include "engine/scene/Node.h"
#include "engine/text/BMFontConfiguration.h"
#include "engine/text/TextAlignment.h"

#include <string>

namespace engine {

class LabelBMFont : public Node {
public:
    // autoreleased; null when the font cannot be read.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile);
    static LabelBMFont* create(); // no font yet: measures nothing, draws nothing
    bool initWithString(const std::string& text, const std::string& fntFile);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    // False (font unchanged) when the file cannot be read.
    bool setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return m_fntFile; }
    // How lines of different widths line up (left by default).
    void setAlignment(TextHAlignment alignment) { changeTo(m_alignment, alignment); }
    TextHAlignment getAlignment() const { return m_alignment; }
    const BMFontConfiguration* getConfiguration() const { return m_font; }

    void draw(Renderer& renderer, const AffineTransform& worldTransform, float displayedOpacity) override;

private:
    void relayout();
    struct Line {
        std::u32string characters;
        int width = 0;
    };
    std::string m_text;
    std::string m_fntFile;
    const BMFontConfiguration* m_font = nullptr;
    std::vector<Line> m_lines;
    TextHAlignment m_alignment = TextHAlignment::Left;
};

} // namespace engine
