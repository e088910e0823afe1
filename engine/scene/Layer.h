#pragma once
// A node that can take touches and keys while it is on the stage.

#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node, public TouchDelegate, public KeyDelegate {
public:
    static Layer* create(); // autoreleased
    bool init() override;

    // Registers with the touch dispatcher while on the stage.
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setTouchEnabled(bool enabled);
    int getTouchPriority() const { return m_touchPriority; }
    void setTouchPriority(int priority);
    bool isSwallowsTouches() const { return m_swallowsTouches; }
    void setSwallowsTouches(bool swallows);
    // Registers with the key dispatcher while on the stage.
    bool isKeypadEnabled() const { return m_keypadEnabled; }
    void setKeypadEnabled(bool enabled);

    // How the layer registers its touch delegate; override for another priority or delegate.
    virtual void registerWithTouchDispatcher();

    void onEnter() override;
    void onExit() override;
    Ref* touchDelegateOwner() override { return this; }
    Ref* keyDelegateOwner() override { return this; }

private:
    bool m_touchEnabled = false;
    bool m_keypadEnabled = false;
    int m_touchPriority = 0;
    bool m_swallowsTouches = true;
};

} // namespace engine
