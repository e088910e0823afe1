#pragma once
// The main screen with its editor: opening it, finding its pickers, and letting a picker come to rest on an item.

#include "MainScreenFixture.h"

#include "engine/ui/EditBox.h"
#include "screens/main/MainScreenNodes.h"
#include "widgets/ButtonCustom.h"

class EditorFixture : public MainScreenFixture {
protected:
    // Builds the screen and opens the editor through its opening call, then lets the "in" timeline and the
    // pickers' first moves finish.
    alarmTitle* openNew(int kind)
    {
        sql("UPDATE config SET tuto = 1;");
        alarmTitle* s = build();
        if (!s)
            return nullptr;
        s->goToPopup(kind, 0);
        seconds(2);
        return s;
    }
    // Builds the screen over `records` and taps the list's entry `number` as a finger would.
    alarmTitle* openEntry(const std::string& records, int number)
    {
        sql("UPDATE config SET tuto = 1;" + records); // no help overlay over the list
        alarmTitle* s = build();
        if (!s)
            return nullptr;
        seconds(1.5f); // the rows slide in
        NodeCustom* row = entry(number);
        if (!row)
            return s;
        // The left part of the row: clear of its preview, switch and delete buttons.
        const engine::Vec2 p = row->convertToWorldSpace({ 60, row->getContentSize().height / 2 });
        engine::Director::get().getTouchDispatcher().touchDown(0, p);
        engine::Director::get().getTouchDispatcher().touchUp(0, p);
        seconds(2);
        return s;
    }

    engine::Node* editorChild(int tag) const
    {
        return screen()->editorContent() ? screen()->editorContent()->getChildByTag(tag) : nullptr;
    }
    scrollParallax* picker(int tag) const { return scrollParallax::fromContainer(editorChild(tag)); }
    ButtonCustom* button(int tag) const { return dynamic_cast<ButtonCustom*>(editorChild(tag)); }
    bool listShown(int tag) const { return picker(tag) && picker(tag)->isVisible(); }
    // The item the picker shows in its centre.
    int centred(int tag) const { return picker(tag) ? picker(tag)->getPositionIndex() : -1; }
    // Lets picker `tag` come to rest on `item`, as when a fling ends there.
    void rest(int tag, int item)
    {
        scrollParallax* list = picker(tag);
        ASSERT_NE(list, nullptr) << tag;
        list->setMixedPosition(item);
        list->setIdle();
        frames(3);
    }
    static std::string text(engine::Node* node) { return mainscreen::labelText(node); }
    const alarmTitle::EditorValues& values() const { return screen()->editorValues(); }
};
