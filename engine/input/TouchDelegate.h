#pragma once
// Receiver of targeted touches: claims a touch in touchBegan, then sees its moves and end.

#include "engine/input/KeyPress.h"
#include "engine/math/Geometry.h"

namespace engine {

class Ref;
class Touch;

class TouchDelegate {
public:
    virtual ~TouchDelegate();
    // True claims the touch: the delegate then gets its moves and its end.
    virtual bool touchBegan(Touch* touch) { return false; }
    virtual void touchMoved(Touch* touch) { }
    virtual void touchEnded(Touch* touch) { }
    virtual void touchCancelled(Touch* touch) { }
    // The mouse wheel or a touchpad's scroll at `location` (design units):
    // `notches` is positive when turned away from the person (towards the top
    // of a list), one per wheel click, fractional from touchpads. True when
    // used: later delegates do not see it.
    virtual bool wheelScrolled(Vec2 location, float notches) { return false; }
    // The engine object behind the delegate, kept alive while it is called.
    virtual Ref* touchDelegateOwner() { return nullptr; }
};

// Receiver of the hardware keys (on desktop: Escape and Backspace as back) and of the keyboard's other keys.
class KeyDelegate {
public:
    virtual ~KeyDelegate();
    virtual void keyBackClicked() { }
    virtual void keyMenuClicked() { }
    // True when the key was used: later delegates do not see it.
    virtual bool keyPressed(const KeyPress& key) { return false; }
    virtual Ref* keyDelegateOwner() { return nullptr; }
};

} // namespace engine
