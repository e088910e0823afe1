/*
 * Scales a design area onto a frame and works out which part shows and where. Both setters end in
 * update(), so the scales match the sizes and policy last set, and the other methods compute their
 * answers from them on each call.
 */
#include "engine/app/GLView.h"

#include <algorithm>

namespace engine {

void GLView::setFrameSize(const Size& size)
{
    m_frameSize = size;
    update();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    m_designSize = { width, height };
    m_policy = policy;
    update();
}

void GLView::update()
{
    // Without a design size the scale is 1, which also keeps the divisions below off zero.
    if (m_designSize.width <= 0 || m_designSize.height <= 0) {
        m_scaleX = m_scaleY = 1;
        return;
    }
    float sx = m_frameSize.width / m_designSize.width;
    float sy = m_frameSize.height / m_designSize.height;
    switch (m_policy) {
    case ResolutionPolicy::NoBorder:
        // A 1920x1080 frame over a 960x640 design gives 2 and 1.6875; 2 wins and the design covers
        // 1920x1280 pixels.
        m_scaleX = m_scaleY = std::max(sx, sy);
        break;
    case ResolutionPolicy::ShowAll:
        m_scaleX = m_scaleY = std::min(sx, sy);
        break;
    case ResolutionPolicy::ExactFit:
        m_scaleX = sx;
        m_scaleY = sy;
        break;
    }
}

Size GLView::getVisibleSize() const
{
    if (m_policy != ResolutionPolicy::NoBorder || m_designSize.width <= 0)
        return m_designSize;
    return { m_frameSize.width / m_scaleX, m_frameSize.height / m_scaleY };
}

Vec2 GLView::getVisibleOrigin() const
{
    if (m_policy != ResolutionPolicy::NoBorder || m_designSize.width <= 0)
        return {};
    Size visible = getVisibleSize();
    // With a 1920x1080 frame and a 960x640 design, 540 of 640 units show, so y is 50.
    return { (m_designSize.width - visible.width) * 0.5f, (m_designSize.height - visible.height) * 0.5f };
}

Rect GLView::getViewPortRect() const
{
    float w = m_designSize.width * m_scaleX;
    float h = m_designSize.height * m_scaleY;
    return { (m_frameSize.width - w) * 0.5f, (m_frameSize.height - h) * 0.5f, w, h };
}

Vec2 GLView::frameToDesign(Vec2 pixel) const
{
    Rect port = getViewPortRect();
    float x = (pixel.x - port.origin.x) / m_scaleX;
    float yFromTop = (pixel.y - port.origin.y) / m_scaleY;
    return { x, m_designSize.height - yFromTop };
}

} // namespace engine
