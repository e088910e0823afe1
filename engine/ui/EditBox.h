#pragma once
// A one-line text field: tapped, it takes the keyboard; the shell feeds it typed text.

#include "engine/base/RefPtr.h"
#include "engine/base/WeakPtr.h"
#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/text/LabelTTF.h"

#include <functional>
#include <string>

namespace engine {

class EditBox;

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* editBox) { }
    virtual void editBoxEditingDidEnd(EditBox* editBox) { }
    virtual void editBoxTextChanged(EditBox* editBox, const std::string& text) { }
    virtual void editBoxReturn(EditBox* editBox) { }
};

enum class KeyboardReturnType { Default, Done, Send, Search, Go };

class EditBox : public Node, public TouchDelegate {
public:
    // autoreleased; the background (may be null) is stretched to the size.
    static EditBox* create(const Size& size, Scale9Sprite* background);
    ~EditBox() override;

    // Replaces the text (cut to the maximum length); no delegate call.
    void setText(const std::string& text);
    const std::string& getText() const { return m_text; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return m_placeholder; }
    // In characters; 0 or less means no limit.
    void setMaxLength(int characters);
    int getMaxLength() const { return m_maxLength; }
    void setReturnType(KeyboardReturnType type) { m_returnType = type; }
    KeyboardReturnType getReturnType() const { return m_returnType; }
    void setFontName(const std::string& fontName);
    void setFontSize(float size);
    void setFontColor(const Color3B& color);
    const Color3B& getFontColor() const { return m_fontColor; }
    void setPlaceholderFontColor(const Color3B& color);
    // Not owned. A delegate that is an engine object is held weakly: once it is destroyed it is
    // told nothing more.
    void setDelegate(EditBoxDelegate* delegate);
    EditBoxDelegate* getDelegate() const;
    Scale9Sprite* getBackground() const { return m_background.get(); }
    // The label that shows the text or the placeholder.
    LabelTTF* getLabel() const { return m_label.get(); }

    // Touch: a tap inside starts editing; a touch elsewhere while editing ends it.
    void setTouchPriority(int priority);
    int getTouchPriority() const { return m_touchPriority; }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }

    // Keyboard focus: one edit box at a time.
    void attachWithIME();
    void detachWithIME();
    bool isEditing() const { return m_editing; }
    static EditBox* focused();
    // The shell opens and closes text input when focus changes.
    static void setKeyboardHandler(std::function<void(EditBox*, bool open)> handler);

    // Typed text (UTF-8); a line break is the return key. Characters past the
    // maximum length are dropped. Ignored while not editing.
    void insertText(const std::string& utf8);
    void deleteBackward();
    // The return key: editing ends, then the delegate hears of the return.
    void returnPressed();

    void onEnter() override;
    void onExit() override;
    bool touchBegan(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    Ref* touchDelegateOwner() override { return this; }

private:
    bool initWithSize(const Size& size, Scale9Sprite* background);
    bool containsTouch(const Touch* touch) const;
    void refreshLabel();
    void registerTouch();
    void unregisterTouch();

    std::string m_text;
    std::string m_placeholder;
    int m_maxLength = 0;
    KeyboardReturnType m_returnType = KeyboardReturnType::Default;
    Color3B m_fontColor { 255, 255, 255 };
    Color3B m_placeholderColor { 128, 128, 128 };
    // Calls `tell` on the delegate, if there is one and it still lives, kept alive for the call.
    template<typename Tell>
    void tellDelegate(Tell tell);

    EditBoxDelegate* m_delegate = nullptr;
    WeakPtr<Ref> m_delegateOwner;
    RefPtr<Scale9Sprite> m_background;
    RefPtr<LabelTTF> m_label;
    int m_touchPriority = 0;
    bool m_touchEnabled = true;
    bool m_registered = false;
    bool m_editing = false;
    bool m_tapStartedInside = false;
};

} // namespace engine
