/*
 * Supplies the bitmap-font steps of the vertical layout: it makes one label per character and
 * reaches the wanted size by scaling the node.
 */
#include "LabelBmV.h"

#include "engine/text/LabelBMFont.h"

LabelBmV* LabelBmV::create(const std::string& text, int size, int interval, const std::string& font)
{
    auto* label = new LabelBmV;
    // Not yet autoreleased at this point, so the release gives up the only reference.
    if (!label->initWithText(text, size, interval, font)) {
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

engine::Node* LabelBmV::makeCharacter(const std::string& character)
{
    engine::LabelBMFont* label = engine::LabelBMFont::create(character, m_font);
    if (label)
        applySize(label);
    return label;
}

// The scale is the wanted height over the content height: m_size 24 with a height of 32 gives
// 0.75.
void LabelBmV::applySize(engine::Node* child)
{
    // A glyph without height (an unknown character) keeps its scale.
    const float height = child->getContentSize().height;
    if (height > 0)
        child->setScale(static_cast<float>(m_size) / height);
}

void LabelBmV::applyFont(engine::Node* child)
{
    if (auto* label = dynamic_cast<engine::LabelBMFont*>(child))
        label->setFntFile(m_font);
}
