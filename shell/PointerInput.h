#pragma once
// The pointer and the touch screen as the engine's touches: the left mouse button is touch 0, each
// finger of a touch screen a touch of its own, the wheel a scroll at the design point under the pointer.

#include "FingerIds.h"
#include "WindowLayout.h"

#include "engine/math/Geometry.h"

#include <functional>

union SDL_Event;

namespace shell {

class PointerInput {
public:
    // Where a point of the window (SDL's, from the top left) lies in design units.
    using ToDesign = std::function<engine::Vec2(float x, float y)>;

    explicit PointerInput(ToDesign toDesign)
        : m_toDesign(std::move(toDesign))
    {
    }

    // A mouse button or a move; the mouse SDL makes of a finger is ignored (the finger comes itself).
    // A minimised window takes no new press, but a touch already down moves and ends.
    void mouse(const SDL_Event& event, bool minimized);
    // A touch screen's finger, whose place SDL gives as a fraction of the window (of that size).
    void finger(const SDL_Event& event, PixelSize window, bool minimized);
    void wheel(const SDL_Event& event);
    // Every touch down ends cancelled, as when the window goes to the background.
    void cancelAll();
    // Every touch is let go of without a word to the engine, whose touches go with the window.
    void forget();
    bool mouseDown() const { return m_mouseDown; }

private:
    ToDesign m_toDesign;
    bool m_mouseDown = false;
    FingerIds m_fingers;
};

} // namespace shell
