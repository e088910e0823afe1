/*
 * Supplies the TrueType steps of the vertical layout, where size is set as a font size and the
 * node's scale stays untouched.
 */
#include "LabelTTFV.h"

#include "engine/text/LabelTTF.h"

LabelTTFV* LabelTTFV::create(const std::string& text, int size, int interval, const std::string& font)
{
    auto* label = new LabelTTFV;
    // A failed label still holds its first reference, which has to be given up here.
    if (!label->initWithText(text, size, interval, font)) {
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

engine::Node* LabelTTFV::makeCharacter(const std::string& character)
{
    return engine::LabelTTF::create(character, m_font, static_cast<float>(m_size));
}

void LabelTTFV::applySize(engine::Node* child)
{
    // A child of another class is skipped.
    if (auto* label = dynamic_cast<engine::LabelTTF*>(child))
        label->setFontSize(static_cast<float>(m_size));
}

void LabelTTFV::applyFont(engine::Node* child)
{
    if (auto* label = dynamic_cast<engine::LabelTTF*>(child))
        label->setFontName(m_font);
}
