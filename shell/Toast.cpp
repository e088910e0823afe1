/*
 * Keeps one message as a small node tree of its own, held outside the scene, together with the
 * seconds it has left. Showing a text builds the tree and restarts the countdown, updating runs
 * the time down and drops the tree at zero, and drawing visits the tree directly with a fading
 * alpha.
 */
#include "Toast.h"

#include "engine/text/FontFace.h"

#include <algorithm>
#include <cmath>

namespace shell {

using namespace engine;

void Toast::show(const std::string& text, Size visible, Vec2 origin)
{
    m_text = text;
    m_left = shownSeconds;
    m_root = Node::create();
    // Three percent of the visible height, but at least 14: a height of 800 gives 24, while 400
    // would give 12 and is raised to 14.
    float fontSize = std::max(14.0f, visible.height * 0.03f);
    LabelTTF* label = LabelTTF::create(text, FontFace::shippedFont, fontSize, Size(visible.width * 0.8f, 0),
        TextHAlignment::Center, TextVAlignment::Top);
    if (!label)
        return;
    // Shrink to the widest line so the backing fits the words.
    float widest = 0;
    for (std::size_t i = 0; i < label->lineCount(); ++i)
        widest = std::max(widest, label->lineRect(i).size.width);
    // Rounding up and adding one leaves slack so that the widest line is not wrapped again: 120.3
    // becomes 122.
    label->setDimensions(Size(std::ceil(widest) + 1, 0));
    Size size = label->getContentSize();
    float pad = fontSize * 0.6f;
    DrawNode* back = DrawNode::create();
    // The box is in the root's coordinates, where the label's lower left corner is the origin, so
    // it reaches one pad beyond the text on each side.
    Vec2 box[] = { { -pad, -pad }, { size.width + pad, -pad }, { size.width + pad, size.height + pad },
        { -pad, size.height + pad } };
    back->drawPolygon(box, 4, { 0.1f, 0.1f, 0.1f, 0.8f }, 0, {});
    label->setAnchorPoint({ 0, 0 });
    label->setColor({ 255, 255, 255 });
    m_root->setPosition(origin.x + (visible.width - size.width) * 0.5f, origin.y + visible.height * 0.12f);
    m_root->addChild(back);
    m_root->addChild(label);
    m_root->setCascadeOpacityEnabled(true);
}

void Toast::update(float dt)
{
    if (m_left <= 0)
        return;
    m_left -= dt;
    if (m_left <= 0)
        clear();
}

void Toast::draw(Renderer& renderer)
{
    if (m_left <= 0 || !m_root)
        return;
    // Above 0.3 seconds left the quotient exceeds 1 and is clamped to full alpha; at 0.15 seconds
    // it is 0.5.
    float alpha = std::clamp(m_left / fadeSeconds, 0.0f, 1.0f);
    m_root->visit(renderer, AffineTransform::identity(), alpha);
}

void Toast::clear()
{
    m_left = 0;
    m_root = nullptr;
}

} // namespace shell
