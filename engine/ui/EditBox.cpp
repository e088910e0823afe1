/*
 * Keeps a line of text that is edited through the keyboard while the box has focus, and shows
 * either that text or a placeholder in one label. A tap that starts and ends inside leads to
 * attachWithIME, which takes the focus shared by all boxes and informs the keyboard handler and
 * then the delegate. Typed text arrives through insertText and deleteBackward, which act only
 * while m_editing is set. Delegate calls go through tellDelegate, and the methods that make them
 * retain the box meanwhile, since a delegate may remove it.
 */
#include "engine/ui/EditBox.h"

#include "engine/app/Director.h"
#include "engine/input/Touch.h"
#include "engine/text/FontFace.h"
#include "engine/text/Utf8Codec.h"

#include <algorithm>

namespace engine {

namespace {
EditBox*& focusedBox()
{
    static EditBox* box = nullptr;
    return box;
}

std::function<void(EditBox*, bool)>& keyboardHandler()
{
    static std::function<void(EditBox*, bool)> handler;
    return handler;
}

constexpr float padding = 4;
}

EditBox* EditBox::create(const Size& size, Scale9Sprite* background)
{
    auto* box = new EditBox;
    if (!box->initWithSize(size, background)) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

EditBox::~EditBox()
{
    // The shared pointer is not owning, so it must not outlast the box.
    if (focusedBox() == this)
        focusedBox() = nullptr;
    if (m_registered)
        Director::get().getTouchDispatcher().removeDelegate(this);
}

bool EditBox::initWithSize(const Size& size, Scale9Sprite* background)
{
    init();
    setAnchorPoint({ 0.5f, 0.5f });
    setContentSize(size);
    m_background = background;
    if (background) {
        background->setPreferredSize(size);
        background->setAnchorPoint({ 0.5f, 0.5f });
        background->setPosition(size.width * 0.5f, size.height * 0.5f);
        addChild(background, -1);
    }
    // The font follows the height: 40 gives 24, while 10 would give 6 and is raised to 8. A height
    // of zero or less gives 20.
    float fontSize = size.height > 0 ? std::max(8.0f, size.height * 0.6f) : 20.0f;
    m_label = LabelTTF::create("", FontFace::shippedFont, fontSize);
    if (!m_label)
        return false;
    m_label->setAnchorPoint({ 0, 0.5f });
    m_label->setPosition(padding, size.height * 0.5f);
    addChild(m_label.get(), 1);
    refreshLabel();
    return true;
}

void EditBox::setText(const std::string& text)
{
    // The limit counts code points, so the cut never splits a multi-byte character.
    m_text = m_maxLength > 0 ? utf8::prefix(text, static_cast<std::size_t>(m_maxLength)) : text;
    refreshLabel();
}

void EditBox::setPlaceHolder(const std::string& text)
{
    m_placeholder = text;
    refreshLabel();
}

void EditBox::setMaxLength(int characters)
{
    m_maxLength = characters;
    // setText does the cutting: with 8 characters and a new limit of 5, the first 5 remain.
    if (m_maxLength > 0 && utf8::length(m_text) > static_cast<std::size_t>(m_maxLength))
        setText(m_text);
}

void EditBox::setFontName(const std::string& fontName)
{
    m_label->setFontName(fontName);
}

void EditBox::setFontSize(float size)
{
    m_label->setFontSize(size);
}

void EditBox::setFontColor(const Color3B& color)
{
    m_fontColor = color;
    refreshLabel();
}

void EditBox::setPlaceholderFontColor(const Color3B& color)
{
    m_placeholderColor = color;
    refreshLabel();
}

void EditBox::refreshLabel()
{
    bool showPlaceholder = m_text.empty();
    m_label->setString(showPlaceholder ? m_placeholder : m_text);
    m_label->setColor(showPlaceholder ? m_placeholderColor : m_fontColor);
}

void EditBox::setTouchPriority(int priority)
{
    m_touchPriority = priority;
    if (m_registered)
        Director::get().getTouchDispatcher().setPriority(priority, this);
}

void EditBox::setTouchEnabled(bool enabled)
{
    m_touchEnabled = enabled;
    if (!enabled) {
        unregisterTouch();
    } else if (isRunning()) {
        // Outside a running scene only the flag is stored, and onEnter registers later.
        registerTouch();
    }
}

void EditBox::registerTouch()
{
    if (!m_registered && m_touchEnabled) {
        Director::get().getTouchDispatcher().addTargetedDelegate(this, m_touchPriority, false);
        m_registered = true;
    }
}

void EditBox::unregisterTouch()
{
    if (m_registered) {
        Director::get().getTouchDispatcher().removeDelegate(this);
        m_registered = false;
    }
}

void EditBox::attachWithIME()
{
    if (m_editing)
        return;
    // The old box is closed before the new one opens. If A is being edited and B is tapped, the
    // handler gets A closed, A's delegate hears the end, and then the same pair follows for B's
    // opening.
    if (EditBox* other = focusedBox(); other && other != this)
        other->detachWithIME();
    m_editing = true;
    focusedBox() = this;
    retain(); // the delegate may drop the box from the tree
    if (keyboardHandler())
        keyboardHandler()(this, true);
    tellDelegate([this](EditBoxDelegate& d) { d.editBoxEditingDidBegin(this); });
    release();
}

void EditBox::detachWithIME()
{
    if (!m_editing)
        return;
    // Cleared before any callback, so a nested detachWithIME from the handler or delegate returns
    // at once and the end is reported once.
    m_editing = false;
    if (focusedBox() == this)
        focusedBox() = nullptr;
    retain();
    if (keyboardHandler())
        keyboardHandler()(this, false);
    tellDelegate([this](EditBoxDelegate& d) { d.editBoxEditingDidEnd(this); });
    release();
}

void EditBox::setDelegate(EditBoxDelegate* delegate)
{
    m_delegate = delegate;
    // The cast gives null for a delegate that is not a Ref. Such a delegate is kept only as a
    // plain pointer, so it must be unset before it is destroyed.
    m_delegateOwner = dynamic_cast<Ref*>(delegate);
}

EditBoxDelegate* EditBox::getDelegate() const
{
    // A tracked owner that has died gives nullptr; an owner never set means the plain pointer is
    // returned, which may itself be null.
    return m_delegateOwner.wasSet() && !m_delegateOwner ? nullptr : m_delegate;
}

template<typename Tell>
void EditBox::tellDelegate(Tell tell)
{
    // Locked before getDelegate checks it, so the owner cannot die between the check and the end
    // of the call.
    RefPtr<Ref> owner = m_delegateOwner.lock();
    if (EditBoxDelegate* delegate = getDelegate())
        tell(*delegate);
}

EditBox* EditBox::focused()
{
    return focusedBox();
}

void EditBox::setKeyboardHandler(std::function<void(EditBox*, bool)> handler)
{
    keyboardHandler() = std::move(handler);
}

// Gathers the accepted characters first, so the delegate hears of one change per call, not one per
// character. With "abc" in the box and a limit of 5, typing "defg" leaves "abcde".
void EditBox::insertText(const std::string& typed)
{
    if (!m_editing)
        return;
    retain();
    std::u32string characters = utf8::decode(typed);
    std::string added;
    std::size_t count = utf8::length(m_text);
    bool returned = false;
    for (char32_t c : characters) {
        // Characters after the first line break are discarded: "ab", a break and "cd" adds only
        // "ab".
        if (c == '\n' || c == '\r') {
            returned = true;
            break;
        }
        // Other control characters, such as tab, are skipped without ending the input.
        if (c < 0x20 || c == 0x7F)
            continue;
        if (m_maxLength > 0 && count >= static_cast<std::size_t>(m_maxLength))
            break;
        utf8::append(added, c);
        ++count;
    }
    if (!added.empty()) {
        m_text += added;
        refreshLabel();
        tellDelegate([this](EditBoxDelegate& d) { d.editBoxTextChanged(this, m_text); });
    }
    // Runs after the text change is reported, so the delegate sees the final text first. If it
    // ended the editing in that call, returnPressed does nothing.
    if (returned)
        returnPressed();
    release();
}

void EditBox::deleteBackward()
{
    if (!m_editing || m_text.empty())
        return;
    retain();
    // Removes a whole code point: a two-byte letter goes in one step.
    m_text = utf8::dropLast(m_text);
    refreshLabel();
    tellDelegate([this](EditBoxDelegate& d) { d.editBoxTextChanged(this, m_text); });
    release();
}

void EditBox::returnPressed()
{
    if (!m_editing)
        return;
    retain();
    detachWithIME();
    tellDelegate([this](EditBoxDelegate& d) { d.editBoxReturn(this); });
    release();
}

void EditBox::onEnter()
{
    Node::onEnter();
    registerTouch();
}

void EditBox::onExit()
{
    // Leaving the scene gives up the focus, so the keyboard does not stay open for a box that is
    // gone from view.
    detachWithIME();
    unregisterTouch();
    Node::onExit();
}

bool EditBox::containsTouch(const Touch* touch) const
{
    // In the box's own space its corner is at 0, 0 whatever its anchor, so the content size alone
    // gives the rectangle.
    Vec2 local = convertToNodeSpace(touch->getLocation());
    return Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(local);
}

bool EditBox::touchBegan(Touch* touch)
{
    bool shown = isVisible();
    for (Node* p = getParent(); p && shown; p = p->getParent())
        shown = p->isVisible();
    m_tapStartedInside = shown && isRunning() && containsTouch(touch);
    // A touch elsewhere ends editing but is not claimed, as the method then returns false.
    if (!m_tapStartedInside && m_editing)
        detachWithIME();
    return m_tapStartedInside;
}

void EditBox::touchEnded(Touch* touch)
{
    // The finger must also lift inside, so sliding off the box abandons the tap.
    if (m_tapStartedInside && containsTouch(touch))
        attachWithIME();
    m_tapStartedInside = false;
}

} // namespace engine
