#pragma once
// A button with a title and a stretchable background per state, calling targets on touch events.

#include "engine/base/RefPtr.h"
#include "engine/base/WeakPtr.h"
#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/text/LabelTTF.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

// Bit flags; a target may listen to several at once.
enum class ControlEvent : unsigned {
    TouchDown = 1u << 0,
    TouchDragInside = 1u << 1,
    TouchDragOutside = 1u << 2,
    TouchDragEnter = 1u << 3,
    TouchDragExit = 1u << 4,
    TouchUpInside = 1u << 5,
    TouchUpOutside = 1u << 6,
    TouchCancel = 1u << 7,
    ValueChanged = 1u << 8,
};
constexpr ControlEvent operator|(ControlEvent a, ControlEvent b)
{
    return static_cast<ControlEvent>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

enum class ControlState { Normal, Highlighted, Disabled, Selected };

class ControlButton : public Node, public TouchDelegate {
public:
    // All autoreleased. The title is shown over the background, both centred.
    static ControlButton* create(LabelTTF* title, Scale9Sprite* background);
    static ControlButton* create(Scale9Sprite* background);
    static ControlButton* create(); // empty title, no picture
    ~ControlButton() override;

    // The target is not retained: it must outlive the button or remove itself.
    void addTargetWithActionForControlEvents(Ref* target, SelectorNode selector, ControlEvent events);
    void removeTargetWithActionForControlEvents(Ref* target, SelectorNode selector, ControlEvent events);
    void addHandlerForControlEvents(std::function<void(Node*)> handler, ControlEvent events);
    // Calls every target of the events, in the order they were added.
    void sendActionsForControlEvents(ControlEvent events);

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    ControlState getState() const;

    int getTouchPriority() const { return m_touchPriority; }
    void setTouchPriority(int priority);

    // Per-state looks; a state without its own uses the normal one.
    void setTitleForState(const std::string& title, ControlState state);
    std::string getTitleForState(ControlState state) const;
    void setTitleColorForState(const Color3B& color, ControlState state);
    void setBackgroundSpriteForState(Scale9Sprite* sprite, ControlState state);
    Scale9Sprite* getBackgroundSpriteForState(ControlState state) const;
    LabelTTF* getTitleLabel() const { return m_title.get(); }
    Scale9Sprite* getBackgroundSprite() const;
    // Fixed size; zero lets the title and the background decide.
    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return m_preferredSize; }
    void setZoomOnTouchDown(bool zoom) { m_zoomOnTouchDown = zoom; }
    bool getZoomOnTouchDown() const { return m_zoomOnTouchDown; }

    // The touch lies on the button (its box in the parent's space).
    bool isTouchInside(const Touch* touch) const;

    void onEnter() override;
    void onExit() override;
    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    Ref* touchDelegateOwner() override { return this; }

private:
    bool initWithTitle(LabelTTF* title, Scale9Sprite* background);
    void needsLayout();
    struct Target {
        WeakPtr<Ref> target; // not owned
        SelectorNode selector = nullptr;
        std::function<void(Node*)> handler;
        unsigned events = 0;
    };
    std::vector<Target> m_targets;
    RefPtr<LabelTTF> m_title;
    std::map<ControlState, std::string> m_titles;
    std::map<ControlState, Color3B> m_titleColors;
    std::map<ControlState, RefPtr<Scale9Sprite>> m_backgrounds;
    Scale9Sprite* m_shownBackground = nullptr;
    Size m_preferredSize;
    bool m_enabled = true;
    bool m_highlighted = false;
    bool m_selected = false;
    bool m_pushed = false;
    bool m_zoomOnTouchDown = true;
    int m_touchPriority = 0;
    bool m_registered = false;
    float m_scaleBeforeZoom = 1;
};

} // namespace engine
