#pragma once
// A list's scroll bar: a sprite in the list's container at the view's right edge, moved by the
// list and possibly hidden while it is idle.

#include "engine/base/WeakPtr.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Sprite.h"

class ListScrollBar {
public:
    // Puts `bar` into `container` (taking out a bar set before), anchored (1, 0.5) at the top
    // right of a view of `view`. A null bar changes nothing.
    void attach(engine::Sprite* bar, bool hidesWhenIdle, engine::Node* container, const engine::Size& view);

    // Null when none was set or the container let it go.
    engine::Sprite* sprite() const { return m_bar.get(); }
    explicit operator bool() const { return sprite() != nullptr; }
    bool hidesWhenIdle() const { return m_hidesWhenIdle; }
    // A bar that is hidden or scaled to nothing takes no touches, margin or not.
    bool takesTouches() const;
    // Half the bar's drawn height; 0 without a bar.
    float half() const;
    float y() const;
    // Stops the bar's moves first.
    void setY(float y);
    void moveTo(float y, float seconds, bool easeOut);
    void setVisible(bool visible);
    // While the list scrolls, a bar that hides when idle shows.
    void showForScroll();
    void hideForIdle();

private:
    engine::WeakPtr<engine::Sprite> m_bar; // a child of the list's container
    bool m_hidesWhenIdle = false;
};
