#pragma once
// The screens' button: image and/or caption, pressed looks, push or toggle ("check"), own touch priority.

#include "NodeCustom.h"
#include "TouchRegistration.h"

#include "engine/base/WeakPtr.h"
#include "engine/input/TouchDelegate.h"

#include <functional>
#include <string>

namespace engine {
class LabelBMFont;
class LabelTTF;
class Sprite;
class Touch;
}
class LabelBmV;
class LabelTTFV;

class ButtonCustom : public NodeCustom, public engine::TouchDelegate {
public:
    // Child tags of a toggle's caption (or image without a caption).
    static constexpr int uncheckedTag = 98;
    static constexpr int checkedTag = 99;

    // `normal` and `pressed` are templates (either may be null) whose frame or
    // texture the button shows; `mode` is "scale", "color", "scolor" or
    // anything else for the image swap alone; `type` "check" makes a toggle.
    static ButtonCustom* createWithImage(engine::Sprite* normal, engine::Sprite* pressed, const std::string& mode,
        const std::string& type, engine::Ref* target, engine::SelectorNode selector);
    static ButtonCustom* createWithTTF(engine::Sprite* normal, engine::Sprite* pressed, engine::LabelTTF* label,
        const std::string& pressedText, const std::string& mode, const std::string& type, engine::Ref* target,
        engine::SelectorNode selector);
    static ButtonCustom* createWithBm(engine::Sprite* normal, engine::Sprite* pressed, engine::LabelBMFont* label,
        const std::string& pressedText, const std::string& mode, const std::string& type, engine::Ref* target,
        engine::SelectorNode selector);
    static ButtonCustom* createWithTTFV(engine::Sprite* normal, engine::Sprite* pressed, LabelTTFV* label,
        const std::string& pressedText, const std::string& mode, const std::string& type, engine::Ref* target,
        engine::SelectorNode selector);
    static ButtonCustom* createWithBmV(engine::Sprite* normal, engine::Sprite* pressed, LabelBmV* label,
        const std::string& pressedText, const std::string& mode, const std::string& type, engine::Ref* target,
        engine::SelectorNode selector);

    ~ButtonCustom() override;
    bool initWithCustom(engine::Sprite* normal, engine::Sprite* pressed, engine::LabelTTF* ttf, engine::LabelBMFont* bm,
        LabelTTFV* ttfv, LabelBmV* bmv, const std::string& pressedText, const std::string& mode, const std::string& type,
        engine::Ref* target, engine::SelectorNode selector);

    // The closure is stored by value together with its captures. A strong reference to this button
    // or to its parent inside it would form a cycle that keeps them alive, so capture such objects
    // weakly.
    void initWithFunc(std::function<void()> callable);
    void initWithSelFunc(engine::Ref* target, engine::SelectorNode selector);
    // Sprite-frame names; an empty or unknown name leaves that image alone.
    void initWithImage(const std::string& normalFrameName, const std::string& pressedFrameName);

    void setString(const std::string& pressedText);
    void setString(const std::string& normalText, const std::string& pressedText);
    using NodeCustom::setColor;
    // A second setColor declared here would hide the inherited one-colour overload; the using line
    // above keeps both callable on a button.
    void setColor(const engine::Color3B& normalColor, const engine::Color3B& pressedColor);
    // Only stores the factor; the scale on screen does not change through this call.
    void setScaleValue(float scale) { m_pressedScale = scale; }
    void setTouchOverSize(int points) { m_touchOverSize = points; }
    int getTouchOverSize() const { return m_touchOverSize; }
    void setMoveEnable() { m_movable = true; }
    void setFadeChild(float duration, float opacity);
    void setScaleChild(float duration, float scale);

    // The pointer is borrowed, as the button holds its own reference. It is the sprite on display,
    // not the one kept in m_normalImage.
    engine::Sprite* getNormal() const { return m_displayed.get(); }
    engine::Node* getLabelNode() const;
    bool getCheck() const { return m_checked; }
    bool isToggle() const { return m_type == "check"; }
    const engine::Color3B& getPressedColor() const { return m_pressedColor; }
    const engine::Color3B& getNormalColor() const { return m_normalColor; }

    void PressFunc();
    void setNormal();
    void setPressed();
    void setPressEnd();
    void setClicked();
    void touchedCall();
    void touchEndInit();

    void zSetTouchEnabled(bool enable, int priority, bool swallows);
    void zSetTouchEnabled(bool enable, int priority);
    void zSetTouchDisable() { zSetTouchEnabled(false, 0); }
    void zSetTouchPriority(int priority);
    bool isTouchRegistered() const { return m_touch.registered(); }
    int getTouchPriority() const { return m_touch.priority(); }

    // The world rectangle in which a touch counts as touching `node`, grown by `margin` on every side.
    static engine::Rect onoffTouch(const engine::Node* node, int margin);
    // The same rectangle with the node's anchor placed at `worldAnchor`.
    static engine::Rect hitRectAt(const engine::Node* node, const engine::Vec2& worldAnchor, int margin);
    virtual bool containsTouchLocation(engine::Touch* touch);

    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    // TouchDelegate is the second base, so a delegate pointer need not have the node's address;
    // the conversion here yields the Ref side of the same object. No reference is added.
    engine::Ref* touchDelegateOwner() override { return this; }

    // Screens write these directly.
    bool enabled = true;
    // A plain field: writing it runs no code, so the write by itself neither registers nor
    // unregisters the button.
    bool registerOnEnter = true;

private:
    enum class Caption { None, TTF, BM, TTFV, BmV };
    Caption captionKind() const;
    engine::Node* caption() const;
    std::string captionText() const;
    void setCaptionText(const std::string& text);
    // The parts of initWithCustom: the size and children for a caption (over the image, if any)
    // or for an image alone, and the normal and pressed colours of what shows the state.
    void placeCaption(engine::Node* label, engine::Sprite* normal, engine::LabelBMFont* bm);
    void placeImage(engine::Sprite* normal);
    void takeColours(engine::Node* label, engine::Node* coloured);
    void applyLook(bool pressed);
    void swapImage(bool pressed);
    void setCheckedState(bool checked);
    engine::Vec2 worldAnchor() const;

    std::string m_type;
    engine::RefPtr<engine::Sprite> m_displayed;
    engine::RefPtr<engine::Sprite> m_pressedImage;
    engine::RefPtr<engine::Sprite> m_normalImage;
    engine::RefPtr<engine::LabelTTF> m_ttf;
    engine::RefPtr<engine::LabelBMFont> m_bm;
    engine::RefPtr<LabelTTFV> m_ttfv;
    engine::RefPtr<LabelBmV> m_bmv;
    std::string m_mode;
    // About half of 255 on each channel, against full white for the normal look.
    engine::Color3B m_pressedColor { 127, 127, 127 };
    engine::Color3B m_normalColor { 255, 255, 255 };
    float m_pressedScale = 1.2f;
    float m_normalScale = 1.0f;
    bool m_checked = false;
    engine::SelectorNode m_selector = nullptr;
    bool m_movable = false;
    int m_touchOverSize = 0;
    bool m_inside = false;
    bool m_touchActive = false;
    engine::Vec2 m_touchStart;
    std::string m_pressedText;
    std::string m_normalText;
    std::function<void()> m_callable;
    // Receives `this` while the members declared below it are not yet constructed, so its
    // constructor must not use them through the button. Members are destroyed in reverse order, so
    // this one goes before the images and captions declared above it.
    TouchRegistration m_touch { this };
    bool m_beganOnCheck = false;
    // Held weakly so that a screen which owns the button and is also its target forms no retain
    // cycle. The selector is of use only while this object lives.
    engine::WeakPtr<engine::Ref> m_target; // not owned
};
