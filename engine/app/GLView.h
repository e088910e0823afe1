#pragma once
// The surface the app draws on: its frame size in pixels and the design resolution mapped onto it.

#include "engine/math/Geometry.h"

namespace engine {

enum class ResolutionPolicy {
    ExactFit = 0,
    // Both axes scale by the larger ratio: the design fills the frame, the overflow is cropped.
    NoBorder = 1,
    ShowAll = 2,
};

class GLView {
public:
    GLView() = default;
    virtual ~GLView() = default;

    const Size& getFrameSize() const { return m_frameSize; }
    void setFrameSize(const Size& size);
    // Where the frame lies on the drawable surface, in pixels from its bottom
    // left: a desktop window larger than the frame shows bars around it.
    const Vec2& getFrameOrigin() const { return m_frameOrigin; }
    void setFrameOrigin(const Vec2& origin) { m_frameOrigin = origin; }
    const Size& getDesignResolutionSize() const { return m_designSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }

    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // The part of the design area that the frame shows.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Where the design area lies in the frame, in pixels (may exceed the frame).
    Rect getViewPortRect() const;

    // A point in frame pixels (origin top left, y down) to design units (origin bottom left).
    Vec2 frameToDesign(Vec2 pixel) const;

    // The shell's surface: swap buffers after a frame. Headless views do nothing.
    virtual void swapBuffers() { }
    virtual bool isOpenGLReady() const { return false; }

private:
    void update();
    Size m_frameSize;
    Vec2 m_frameOrigin;
    Size m_designSize;
    ResolutionPolicy m_policy = ResolutionPolicy::NoBorder;
    float m_scaleX = 1;
    float m_scaleY = 1;
};

} // namespace engine
