/*
 * A tappable node that shows a picture, one of four kinds of caption, or a caption over a picture,
 * and reports taps to a target's selector or to a stored callable. The touch handlers judge the
 * finger and switch between normal and pressed through setNormal, setPressed and setPressEnd,
 * which draw by way of applyLook; touchedCall then informs the receiver. The mode string picks
 * whether a press scales, tints or does both, and a toggle also keeps a checked state. Touch is
 * switched off before the receiver is called: a toggle turns it on again itself, while a plain
 * button stays pressed until setNormal is called.
 */
#include "ButtonCustom.h"

#include "LabelBmV.h"
#include "LabelTTFV.h"

#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/input/Touch.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/text/LabelBMFont.h"
#include "engine/text/LabelTTF.h"

#include <cmath>
#include <cstdlib>
#include <vector>

using namespace engine;

namespace {

// In seconds, for each scale or tint step; a toggle picture's there-and-back change takes two
// steps, so 0.2.
constexpr float lookDuration = 0.1f;
// A tap still counts when the list around the button scrolled this far.
constexpr float tapSlop = 5.0f;

// Distance from 128, which fits a byte as it lies between 0 and 128: 255 gives 127, 200 gives 72,
// 128 gives 0 and 0 gives 128. The subtraction is done in int so that values below 128 can go
// negative before abs.
std::uint8_t pressedChannel(std::uint8_t c)
{
    return static_cast<std::uint8_t>(std::abs(static_cast<int>(c) - 128));
}

// Common end of the five create functions. `new` leaves one reference: a failed init gives it up
// at once, and otherwise the autorelease pool takes it over, so the caller must add or retain the
// button to keep it.
ButtonCustom* makeButton(Sprite* normal, Sprite* pressed, LabelTTF* ttf, LabelBMFont* bm, LabelTTFV* ttfv, LabelBmV* bmv,
    const std::string& pressedText, const std::string& mode, const std::string& type, Ref* target, SelectorNode selector)
{
    auto* button = new ButtonCustom;
    if (!button->initWithCustom(normal, pressed, ttf, bm, ttfv, bmv, pressedText, mode, type, target, selector)) {
        button->release();
        return nullptr;
    }
    button->autorelease();
    return button;
}

// A copy that holds a reference to each child, so the loops over it stay valid even if the
// button's own child list changes meanwhile.
std::vector<RefPtr<Node>> childrenOf(Node* node)
{
    return { node->getChildren().begin(), node->getChildren().end() };
}

} // namespace

ButtonCustom* ButtonCustom::createWithImage(Sprite* normal, Sprite* pressed, const std::string& mode, const std::string& type,
    Ref* target, SelectorNode selector)
{
    return makeButton(normal, pressed, nullptr, nullptr, nullptr, nullptr, "", mode, type, target, selector);
}

// This and the three functions after it differ only in which label slot they fill. At most one is
// set, and captionKind finds the kind of the button from that.
ButtonCustom* ButtonCustom::createWithTTF(Sprite* normal, Sprite* pressed, LabelTTF* label, const std::string& pressedText,
    const std::string& mode, const std::string& type, Ref* target, SelectorNode selector)
{
    return makeButton(normal, pressed, label, nullptr, nullptr, nullptr, pressedText, mode, type, target, selector);
}

ButtonCustom* ButtonCustom::createWithBm(Sprite* normal, Sprite* pressed, LabelBMFont* label, const std::string& pressedText,
    const std::string& mode, const std::string& type, Ref* target, SelectorNode selector)
{
    return makeButton(normal, pressed, nullptr, label, nullptr, nullptr, pressedText, mode, type, target, selector);
}

ButtonCustom* ButtonCustom::createWithTTFV(Sprite* normal, Sprite* pressed, LabelTTFV* label, const std::string& pressedText,
    const std::string& mode, const std::string& type, Ref* target, SelectorNode selector)
{
    return makeButton(normal, pressed, nullptr, nullptr, label, nullptr, pressedText, mode, type, target, selector);
}

ButtonCustom* ButtonCustom::createWithBmV(Sprite* normal, Sprite* pressed, LabelBmV* label, const std::string& pressedText,
    const std::string& mode, const std::string& type, Ref* target, SelectorNode selector)
{
    return makeButton(normal, pressed, nullptr, nullptr, nullptr, label, pressedText, mode, type, target, selector);
}

ButtonCustom::~ButtonCustom()
{
    // The dispatcher must not call a destroyed delegate.
    m_touch.disable();
}

bool ButtonCustom::initWithCustom(Sprite* normal, Sprite* pressed, LabelTTF* ttf, LabelBMFont* bm, LabelTTFV* ttfv, LabelBmV* bmv,
    const std::string& pressedText, const std::string& mode, const std::string& type, Ref* target, SelectorNode selector)
{
    if (!NodeCustom::init())
        return false;
    // The two given sprites are never added to the tree. They serve as the source of pictures for
    // swapImage, while a separate sprite, m_displayed, is what is drawn.
    m_normalImage = normal;
    m_pressedImage = pressed;
    m_ttf = ttf;
    m_bm = bm;
    m_ttfv = ttfv;
    m_bmv = bmv;
    m_pressedText = pressedText;
    m_mode = mode;
    m_type = type;
    m_target = target;
    m_selector = selector;
    // For a bitmap caption the pressed scale is a factor on the label's own scale, which
    // placeCaption stores in m_normalScale; see applyLook.
    m_pressedScale = 1.2f;
    m_normalScale = 1.0f;
    m_checked = false;
    m_movable = false;
    m_touchOverSize = 0;
    m_inside = false;
    m_touchActive = false;
    m_touchStart = {};
    m_callable = nullptr;
    m_touch.reset(0, false);
    m_beganOnCheck = false;
    enabled = true;
    registerOnEnter = true;

    // A caption takes precedence: with one, the picture becomes its background and gives the size;
    // without one, the picture is the whole button.
    Node* label = caption();
    if (label)
        placeCaption(label, normal, bm);
    else if (normal)
        placeImage(normal);
    // The node that carries the colour and, on a toggle, the state tag. m_displayed exists only
    // after the placing above, so this cannot move up.
    Node* coloured = label ? label : m_displayed.get();
    takeColours(label, coloured);
    if (isToggle() && coloured)
        coloured->setTag(uncheckedTag);
    // Without a pressed text of its own the caption keeps its wording when pressed. m_normalText
    // was read from the label in placeCaption, so this has to follow it.
    if (label && m_pressedText.empty())
        m_pressedText = m_normalText;
    return true;
}

void ButtonCustom::placeCaption(Node* label, Sprite* normal, LabelBMFont* bm)
{
    // The size comes from the picture if there is one, else from the label. A bitmap label counts
    // at its scaled size: 100 by 40 at scale 0.5 makes a button of 50 by 20.
    Size size;
    if (normal) {
        size = normal->getContentSize();
    } else if (bm) {
        size = Size(bm->getContentSize().width * bm->getScaleX(), bm->getContentSize().height * bm->getScaleY());
    } else {
        size = label->getContentSize();
    }
    // Bitmap captions are often sized by scale, so their own scale has to be the one a release
    // returns to, not 1.
    if (bm)
        m_normalScale = bm->getScale();
    setContentSize(size);
    setAnchorPoint({ 0.5f, 0.5f });
    label->setPosition(size.width * 0.5f, size.height * 0.5f);
    m_normalText = captionText();
    if (normal) {
        // A new sprite made from the frame, so that `normal` stays untouched as the source for
        // later swaps.
        m_displayed = Sprite::createWithSpriteFrame(normal->displayFrame());
        if (m_displayed) {
            m_displayed->setPosition(label->getPosition());
            addChild(m_displayed.get());
        }
    }
    // Added after the picture, so at equal z order the caption is drawn over it.
    addChild(label);
}

void ButtonCustom::placeImage(Sprite* normal)
{
    m_displayed = Sprite::createWithSpriteFrame(normal->displayFrame());
    // Without a sprite the button gets no size and no child.
    if (!m_displayed)
        return;
    const Size size = m_displayed->getContentSize();
    setContentSize(size);
    setAnchorPoint({ 0.5f, 0.5f });
    m_displayed->setPosition(size.width * 0.5f, size.height * 0.5f);
    addChild(m_displayed.get());
}

void ButtonCustom::takeColours(Node* label, Node* coloured)
{
    if (coloured) {
        // The null tests matter for a picture button: there `label` and m_ttfv are both null and
        // would compare equal, and the call would go through a null pointer. The test sends that
        // case on to the sprite's colour.
        m_normalColor = label == m_ttfv.get() && m_ttfv ? m_ttfv->getColor()
            : label == m_bmv.get() && m_bmv             ? m_bmv->getColor()
                                                        : coloured->getColor();
    } else {
        m_normalColor = getColor();
    }
    // A default derived from the normal colour; setColor replaces both.
    m_pressedColor = { pressedChannel(m_normalColor.r), pressedChannel(m_normalColor.g), pressedChannel(m_normalColor.b) };
}

// The first label that is set decides, in this order. The other caption functions all switch on
// this result, so a new kind of label has to be added there too.
ButtonCustom::Caption ButtonCustom::captionKind() const
{
    if (m_ttf)
        return Caption::TTF;
    if (m_bm)
        return Caption::BM;
    if (m_ttfv)
        return Caption::TTFV;
    if (m_bmv)
        return Caption::BmV;
    return Caption::None;
}

Node* ButtonCustom::caption() const
{
    switch (captionKind()) {
    case Caption::TTF:
        return m_ttf.get();
    case Caption::BM:
        return m_bm.get();
    case Caption::TTFV:
        return m_ttfv.get();
    case Caption::BmV:
        return m_bmv.get();
    case Caption::None:
        break;
    }
    return nullptr;
}

Node* ButtonCustom::getLabelNode() const
{
    return caption();
}

std::string ButtonCustom::captionText() const
{
    switch (captionKind()) {
    case Caption::TTF:
        return m_ttf->getString();
    case Caption::BM:
        return m_bm->getString();
    case Caption::TTFV:
        return m_ttfv->getString();
    case Caption::BmV:
        return m_bmv->getString();
    case Caption::None:
        break;
    }
    return {};
}

// touchMoved redraws the look for each finger movement, so a text that is already shown is not set
// again.
void ButtonCustom::setCaptionText(const std::string& text)
{
    switch (captionKind()) {
    case Caption::TTF:
        if (m_ttf->getString() != text)
            m_ttf->setString(text);
        break;
    case Caption::BM:
        if (m_bm->getString() != text)
            m_bm->setString(text);
        break;
    case Caption::TTFV:
        if (m_ttfv->getString() != text)
            m_ttfv->setString(text);
        break;
    case Caption::BmV:
        if (m_bmv->getString() != text)
            m_bmv->setString(text);
        break;
    case Caption::None:
        break;
    }
}

// touchedCall tries the target first, so it has to be cleared for the callable to be reached.
void ButtonCustom::initWithFunc(std::function<void()> callable)
{
    m_target = nullptr;
    m_callable = std::move(callable);
}

// A callable set earlier stays stored and is called if the target is gone or the selector is null.
void ButtonCustom::initWithSelFunc(Ref* target, SelectorNode selector)
{
    m_target = target;
    m_selector = selector;
}

void ButtonCustom::initWithImage(const std::string& normalFrameName, const std::string& pressedFrameName)
{
    SpriteFrameCache& cache = SpriteFrameCache::get();
    // The frame goes to the drawn sprite and to the source sprite. With the first alone, the next
    // swapImage would bring the old picture back. An empty or unknown name leaves the present
    // picture.
    if (!normalFrameName.empty()) {
        if (SpriteFrame* frame = cache.spriteFrameByName(normalFrameName)) {
            if (m_displayed)
                m_displayed->setDisplayFrame(frame);
            if (m_normalImage)
                m_normalImage->setDisplayFrame(frame);
        }
    }
    if (!pressedFrameName.empty() && m_pressedImage) {
        if (SpriteFrame* frame = cache.spriteFrameByName(pressedFrameName))
            m_pressedImage->setDisplayFrame(frame);
    }
    // More than a redraw: it also unchecks a toggle and turns touch on.
    setNormal();
}

// Both forms of setString only store the texts; the caption changes when applyLook next runs, for
// example through setNormal.
void ButtonCustom::setString(const std::string& pressedText)
{
    m_pressedText = pressedText;
}

void ButtonCustom::setString(const std::string& normalText, const std::string& pressedText)
{
    m_normalText = normalText;
    m_pressedText = pressedText;
}

void ButtonCustom::setColor(const Color3B& normalColor, const Color3B& pressedColor)
{
    m_normalColor = normalColor;
    m_pressedColor = pressedColor;
    // A checked toggle in a colour mode goes on showing its pressed colour; in other cases the
    // normal one is applied at once, without a tint action.
    const bool showPressed = m_checked && (m_mode == "color" || m_mode == "scolor");
    const Color3B& color = showPressed ? m_pressedColor : m_normalColor;
    if (m_bm)
        m_bm->setColor(color);
    else if (m_bmv)
        m_bmv->setColor(color);
    else if (m_ttf)
        m_ttf->setColor(color);
    else if (m_ttfv)
        m_ttfv->setColor(color);
    else if (m_displayed)
        m_displayed->setColor(color);
}

void ButtonCustom::setFadeChild(float duration, float opacity)
{
    // Opacity runs from 0 to 255. The fraction is dropped and the low eight bits are kept, so
    // 127.9 becomes 127 and 300 becomes 44.
    const auto byte = static_cast<std::uint8_t>(static_cast<int>(opacity) & 0xff);
    for (auto& child : childrenOf(this))
        child->runAction(FadeTo::create(duration, byte));
}

void ButtonCustom::setScaleChild(float duration, float scale)
{
    for (auto& child : childrenOf(this))
        child->runAction(ScaleTo::create(duration, scale));
}

// Draws one of the two looks without touching the checked state or calling the receiver. The text
// changes at once, scale and tint run as actions, and the picture is swapped last. A mode other
// than the three tested here changes just text and picture.
void ButtonCustom::applyLook(bool pressed)
{
    const float scale = pressed ? m_pressedScale : m_normalScale;
    const Color3B& color = pressed ? m_pressedColor : m_normalColor;
    const bool scaleMode = m_mode == "scale";
    const bool colorMode = m_mode == "color";
    const bool bothMode = m_mode == "scolor";
    Node* label = caption();
    if (label) {
        setCaptionText(pressed ? m_pressedText : m_normalText);
        // Ends a scale or tint still running from the last change, which would otherwise compete
        // with the one started below.
        label->stopAllActions();
    }
    auto scaleEveryChild = [&](float to) {
        for (auto& child : childrenOf(this))
            child->runAction(ScaleTo::create(lookDuration, to));
    };

    switch (captionKind()) {
    case Caption::TTF:
        if (scaleMode || bothMode)
            scaleEveryChild(scale);
        if (colorMode || bothMode)
            label->runAction(TintTo::create(lookDuration, color));
        break;
    case Caption::BM:
        if (scaleMode || bothMode) {
            for (auto& child : childrenOf(this)) {
                // The label keeps its own scale as the base, while a picture behind it has base 1.
                // With a label scale of 0.5 the label goes to 0.6 and the picture to 1.2 when
                // pressed, then back to 0.5 and 1.
                float to = child.get() == label ? (pressed ? m_pressedScale * m_normalScale : m_normalScale)
                                                : (pressed ? m_pressedScale : 1.0f);
                child->runAction(ScaleTo::create(lookDuration, to));
            }
        }
        if (colorMode || bothMode)
            label->runAction(TintTo::create(lookDuration, color));
        break;
    // These two captions take the colour directly instead of through a tint action.
    case Caption::TTFV:
    case Caption::BmV:
        if (scaleMode || bothMode)
            scaleEveryChild(scale);
        if (colorMode || bothMode)
            label->setColor(color);
        break;
    case Caption::None:
        if (!m_displayed)
            return;
        if (scaleMode) {
            // A toggle made of pictures does not stay enlarged: both looks play the same pulse, up
            // and back, and the swapped picture tells the state.
            if (isToggle()) {
                for (auto& child : childrenOf(this))
                    child->runAction(Sequence::create(
                        { ScaleTo::create(lookDuration, m_pressedScale), ScaleTo::create(lookDuration, m_normalScale) }));
            } else {
                scaleEveryChild(scale);
            }
        } else if (colorMode) {
            m_displayed->runAction(TintTo::create(lookDuration, color));
        } else if (bothMode) {
            // Two separate actions on the same child run side by side, so scale and tint change
            // together. A toggle returns to its normal size and colour here, unlike in "color"
            // mode, where the tint stays.
            for (auto& child : childrenOf(this)) {
                if (isToggle()) {
                    child->runAction(Sequence::create(
                        { ScaleTo::create(lookDuration, m_pressedScale), ScaleTo::create(lookDuration, m_normalScale) }));
                    child->runAction(Sequence::create(
                        { TintTo::create(lookDuration, m_pressedColor), TintTo::create(lookDuration, m_normalColor) }));
                } else {
                    child->runAction(ScaleTo::create(lookDuration, scale));
                    child->runAction(TintTo::create(lookDuration, color));
                }
            }
        }
        break;
    }
    swapImage(pressed);
}

void ButtonCustom::swapImage(bool pressed)
{
    Sprite* source = pressed ? m_pressedImage.get() : m_normalImage.get();
    // With no source for this state, such as a button without a pressed picture, the present one
    // stays.
    if (!m_displayed || !source)
        return;
    // Frames from the same texture, as in one sprite sheet, need only their frame changed.
    if (m_displayed->getTexture() == source->getTexture())
        m_displayed->setDisplayFrame(source->displayFrame());
    else
        m_displayed->setTexture(source->getTexture());
}

// The state is also readable from outside as a tag on the coloured child. Setting the state it
// already has finds no child with the opposite tag and changes nothing there.
void ButtonCustom::setCheckedState(bool checked)
{
    m_checked = checked;
    Node* marked = getChildByTag(checked ? uncheckedTag : checkedTag);
    if (marked)
        marked->setTag(checked ? checkedTag : uncheckedTag);
}

void ButtonCustom::PressFunc()
{
    applyLook(true);
}

// Back to the resting state: normal look, unchecked, and touch on with its former priority. A
// receiver of a plain button calls this when the button may be tapped again.
void ButtonCustom::setNormal()
{
    applyLook(false);
    if (isToggle())
        setCheckedState(false);
    zSetTouchEnabled(true, m_touch.priority());
}

void ButtonCustom::setPressed()
{
    PressFunc();
    // During a touch m_beganOnCheck is true, and the pressed look can be replayed without checking
    // the toggle. touchEnded clears the flag first when it does mean to check it.
    if (isToggle() && !m_beganOnCheck)
        setCheckedState(true);
}

void ButtonCustom::setPressEnd()
{
    PressFunc();
    if (isToggle())
        setCheckedState(true);
    touchedCall();
}

// A tap made from code. A toggle flips its state and then reports; a plain button goes the same
// way as a finger lifted inside it.
void ButtonCustom::setClicked()
{
    // The receiver may remove the button from the scene; this reference keeps it alive until the
    // lines after the call have run.
    RefPtr<ButtonCustom> protector(this);
    if (isToggle()) {
        if (m_checked)
            setNormal();
        else
            setPressed();
        touchedCall();
        zSetTouchEnabled(true, m_touch.priority());
    } else {
        setPressEnd();
    }
}

void ButtonCustom::touchedCall()
{
    RefPtr<ButtonCustom> protector(this);
    // m_target does not keep the receiver alive. lock() gives null once it is gone, and then the
    // callable gets its turn; otherwise the receiver is held for the length of the call.
    if (RefPtr<Ref> target = m_target.lock(); target && m_selector) {
        zSetTouchDisable();
        (target.get()->*m_selector)(this);
    } else if (m_callable) {
        zSetTouchDisable();
        // A copy, so the callable may replace itself while it runs.
        auto callable = m_callable;
        // Nothing after this turns touch on again for a plain button, so it cannot be tapped twice
        // while its action is under way.
        callable();
    } else if (!isToggle()) {
        // With no receiver there is nobody to reset a plain button, so it does so itself. A toggle
        // keeps the state it has just taken.
        setNormal();
    }
}

// Clears what belongs to a single touch. Called at the start and at the end of one, so nothing is
// carried over to the next.
void ButtonCustom::touchEndInit()
{
    m_touchActive = false;
    m_inside = false;
    m_beganOnCheck = false;
    m_touchStart = {};
}

void ButtonCustom::zSetTouchEnabled(bool enable, int priority, bool swallows)
{
    if (enable)
        m_touch.enable(priority, swallows);
    else
        m_touch.disable();
}

void ButtonCustom::zSetTouchEnabled(bool enable, int priority)
{
    // Changes the priority and keeps the swallowing as it was last set.
    zSetTouchEnabled(enable, priority, m_touch.swallows());
}

void ButtonCustom::zSetTouchPriority(int priority)
{
    m_touch.setPriority(priority);
}

Rect ButtonCustom::onoffTouch(const Node* node, int margin)
{
    return hitRectAt(node, node->convertToWorldSpace(node->getAnchorPointInPoints()), margin);
}

// `world` is where the node's anchor lies, and the result is its scaled box grown by `margin` on
// each side. Width 100, scale 0.5, anchor 0.5, margin 10 and world.x 200 give x = 200 - 25 - 10 =
// 165 and a width of 70; with anchor 0, x is 190.
Rect ButtonCustom::hitRectAt(const Node* node, const Vec2& world, int margin)
{
    // A mirrored node has a negative scale; the absolute value keeps the width and height
    // positive.
    const double s = std::fabs(node->getScaleX());
    const double t = std::fabs(node->getScaleY());
    const double w = node->getContentSize().width;
    const double h = node->getContentSize().height;
    const double ax = node->getAnchorPoint().x;
    const double ay = node->getAnchorPoint().y;
    const double x = world.x + (0.5 - ax) * w * s - s * w * 0.5 - margin;
    const double y = world.y + (0.5 - ay) * h * t - t * h * 0.5 - margin;
    return Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(s * w + 2.0 * margin),
        static_cast<float>(t * h + 2.0 * margin));
}

bool ButtonCustom::containsTouchLocation(Touch* touch)
{
    // Worked out anew for each test, so it follows a button that is moved or scrolled during the
    // touch.
    return onoffTouch(this, m_touchOverSize).containsPoint(touch->getLocation());
}

Vec2 ButtonCustom::worldAnchor() const
{
    return convertToWorldSpace(getAnchorPointInPoints());
}

void ButtonCustom::onEnter()
{
    NodeCustom::onEnter();
    // With registerOnEnter off, whoever owns the button has to turn touch on.
    if (registerOnEnter)
        zSetTouchEnabled(true, m_touch.priority());
}

void ButtonCustom::onExit()
{
    zSetTouchDisable();
    NodeCustom::onExit();
}

bool ButtonCustom::touchBegan(Touch* touch)
{
    // Visibility is tested on the button and its direct parent, not further up. Returning false
    // leaves the touch to others.
    if (!isVisible() || (getParent() && !getParent()->isVisible()) || !enabled || !isRunning())
        return false;
    if (!containsTouchLocation(touch))
        return false;
    touchEndInit();
    // The place of the button, not of the finger: touchEnded compares it to see whether the
    // surroundings were scrolled.
    m_touchStart = worldAnchor();
    m_touchActive = true;
    m_inside = true;
    if (isToggle()) {
        // Set before the look is replayed, so that setPressed shows a checked toggle without
        // changing its state.
        m_beganOnCheck = true;
        if (m_checked)
            setPressed();
        else
            setNormal();
    } else {
        setPressed();
    }
    return true;
}

void ButtonCustom::touchMoved(Touch* touch)
{
    if (!m_touchActive)
        return;
    // A movable button follows the finger by the step since the last event and keeps its look.
    if (m_movable) {
        setPosition(getPosition() + (touch->getLocation() - touch->getPreviousLocation()));
        return;
    }
    m_inside = containsTouchLocation(touch);
    // A plain button shows by its look whether lifting the finger now would count. A toggle stays
    // as it is until the finger is lifted.
    if (!isToggle()) {
        if (m_inside)
            setPressed();
        else
            setNormal();
    }
}

void ButtonCustom::touchEnded(Touch* touch)
{
    if (!m_touchActive)
        return;
    // The receiver may drop the last other reference to the button, and touchEndInit still has to
    // run on it afterwards.
    RefPtr<ButtonCustom> protector(this);
    const bool inside = containsTouchLocation(touch);
    const Vec2 now = worldAnchor();
    // Either axis alone is enough, and exactly 5 points still count as a tap. A movable button
    // dragged further than that has moved too, so a drag does not report a tap.
    const bool moved = std::fabs(now.x - m_touchStart.x) > tapSlop || std::fabs(now.y - m_touchStart.y) > tapSlop;
    if (inside && moved) {
        // A scroll is no tap: the receiver is not called, and a toggle shows the state it had
        // before.
        if (isToggle() && m_checked)
            setPressed();
        else
            setNormal();
    } else if (inside) {
        if (isToggle()) {
            if (m_checked) {
                setNormal();
            } else {
                // Must come before setPressed, which leaves the toggle unchecked while the flag is
                // true.
                m_beganOnCheck = false;
                setPressed();
            }
            touchedCall();
            // touchedCall switched touch off if it had a receiver; a toggle has to be ready for
            // the next tap at once.
            zSetTouchEnabled(true, m_touch.priority());
        } else {
            setPressEnd();
        }
    } else if (!isToggle()) {
        setNormal();
    } else if (m_beganOnCheck) {
        if (m_checked)
            setPressed();
        else
            setNormal();
    }
    touchEndInit();
}
