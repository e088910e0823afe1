#pragma once
// The main list by keyboard: Up and Down move a drawn focus over the rows; Enter opens the focused
// entry, Space switches it, Delete arms its delete and a second Delete deletes it, each through the
// path a finger on the row takes.

#include "engine/base/WeakPtr.h"
#include "engine/input/KeyPress.h"
#include "screens/main/FocusFrame.h"

#include <vector>

class alarmTitle;
class ButtonCustom;
class NodeCustom;

namespace screens {

class ListKeys {
public:
    explicit ListKeys(alarmTitle& screen)
        : m_screen(screen)
    {
    }
    // True when the key was the list's (a key for a row with no row focused is not).
    bool pressed(const engine::KeyPress& key);
    // The entry with the focus; null before Up or Down gave it one and once the list has none.
    NodeCustom* focused() const;
    // The node the focus outline shows on (the focused row's background), null when none shows.
    engine::Node* outlined() const { return m_frame.marked(); }

private:
    // The entries the list shows, in order: not those on their way out.
    std::vector<NodeCustom*> liveEntries() const;
    void moveFocus(int by);
    void focus(NodeCustom* entry);
    void bringIntoView(NodeCustom* entry);
    void open(NodeCustom* entry);
    void remove(NodeCustom* entry);
    ButtonCustom* rowButton(NodeCustom* entry, int tag) const;
    // An armed delete goes back to its normal look, as a touch elsewhere makes it.
    void disarm();

    alarmTitle& m_screen;
    // Weak: a deleted entry leaves the list, and the focus with it.
    engine::WeakPtr<NodeCustom> m_focus;
    FocusFrame m_frame;
};

} // namespace screens
