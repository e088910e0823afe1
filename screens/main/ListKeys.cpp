#include "screens/main/ListKeys.h"

#include "engine/scene/ColorLayer.h"
#include "screens/main/alarmTitle.h"
#include "widgets/ButtonCustom.h"
#include "widgets/NodeCustom.h"
#include "widgets/scrollParallax.h"

#include <algorithm>
#include <cmath>

namespace screens {

namespace {
// Under half a pixel a row counts as inside the view.
constexpr float edgeSlack = 0.5f;
}

bool ListKeys::pressed(const engine::KeyPress& key)
{
    scrollParallax* list = m_screen.list();
    if (!list)
        return false;
    switch (key.key) {
    case engine::Key::Up:
    case engine::Key::Down:
        moveFocus(key.key == engine::Key::Up ? -1 : 1);
        return true;
    case engine::Key::Enter:
    case engine::Key::Space:
    case engine::Key::Delete:
        break;
    default:
        return false;
    }
    NodeCustom* entry = focused();
    if (!entry)
        return false;
    bringIntoView(entry);
    if (key.key == engine::Key::Enter) {
        open(entry);
    } else if (key.key == engine::Key::Space) {
        // The row's own switch, as a click on it: its sound, its write, its refusals.
        if (ButtonCustom* toggle = rowButton(entry, alarmTitle::switchTag))
            toggle->setClicked();
    } else {
        remove(entry);
    }
    return true;
}

NodeCustom* ListKeys::focused() const
{
    NodeCustom* entry = m_focus.get();
    const std::vector<NodeCustom*> live = liveEntries();
    return std::find(live.begin(), live.end(), entry) != live.end() ? entry : nullptr;
}

std::vector<NodeCustom*> ListKeys::liveEntries() const
{
    std::vector<NodeCustom*> live;
    scrollParallax* list = m_screen.list();
    engine::Array* items = list ? list->getArray() : nullptr;
    if (!items)
        return live;
    for (std::size_t i = 0; i < items->count(); ++i) {
        auto* entry = items->at<NodeCustom>(i);
        if (entry && entry->getZOrder() != scrollParallax::removedItemZ)
            live.push_back(entry);
    }
    return live;
}

void ListKeys::moveFocus(int by)
{
    const std::vector<NodeCustom*> live = liveEntries();
    if (live.empty())
        return;
    auto at = std::find(live.begin(), live.end(), focused());
    NodeCustom* next = nullptr;
    if (at == live.end()) {
        // The first key shows the focus on the top row in view, wherever the list was scrolled to.
        scrollParallax* list = m_screen.list();
        const engine::Rect view = LayerCustom::onoffTouch(list->getParent(), 0);
        auto inView = std::find_if(live.begin(), live.end(),
            [&](NodeCustom* entry) { return list->onoffTouch(entry, 0).maxY() <= view.maxY() + edgeSlack; });
        next = inView != live.end() ? *inView : live.front();
    } else {
        const auto index = std::clamp<long>((at - live.begin()) + by, 0, static_cast<long>(live.size()) - 1);
        next = live[static_cast<std::size_t>(index)];
    }
    if (next != focused())
        disarm();
    focus(next);
}

void ListKeys::focus(NodeCustom* entry)
{
    m_focus = entry;
    scrollParallax* list = m_screen.list();
    // The row's background carries the outline: it keeps its children while the row's content comes
    // and goes with scrolling, and moves with the row when rows slide in or close a gap.
    m_frame.mark(entry && list ? list->getLayer(entry->getTag()) : nullptr);
    if (entry)
        bringIntoView(entry);
}

void ListKeys::bringIntoView(NodeCustom* entry)
{
    scrollParallax* list = m_screen.list();
    engine::Node* box = list ? list->getParent() : nullptr;
    const int count = list ? list->getEntryCount() : 0;
    if (!box || count == 0)
        return;
    const engine::Rect view = LayerCustom::onoffTouch(box, 0);
    const engine::Rect row = list->onoffTouch(entry, 0);
    // The wheel's way through the list: one entry's length a notch, with its limits and scroll bar.
    const float step = list->getContentLength() / static_cast<float>(count);
    float notches = 0;
    if (row.maxY() > view.maxY() + edgeSlack)
        notches = std::ceil((row.maxY() - view.maxY()) / step);
    else if (row.minY() < view.minY() - edgeSlack)
        notches = -std::ceil((view.minY() - row.minY()) / step);
    if (notches != 0)
        list->wheelScrolled({ view.midX(), view.midY() }, notches);
}

void ListKeys::open(NodeCustom* entry)
{
    // An entry on its way to the editor keeps the list from taking taps until the editor has closed.
    if (scrollParallax* list = m_screen.list(); list && list->isTouchRegistered())
        list->tapEntry(entry->getTag());
}

void ListKeys::remove(NodeCustom* entry)
{
    ButtonCustom* toggle = rowButton(entry, alarmTitle::deleteTag);
    if (!toggle)
        return;
    if (ButtonCustom* armed = m_screen.m_armedDelete.get(); armed && armed != toggle)
        disarm();
    const std::vector<NodeCustom*> live = liveEntries();
    auto at = std::find(live.begin(), live.end(), entry);
    // The row after it takes the focus once it has gone, else the one before.
    NodeCustom* after = nullptr;
    if (at != live.end() && at + 1 != live.end())
        after = *(at + 1);
    else if (at != live.end() && at != live.begin())
        after = *(at - 1);
    // The toggle's click arms it, a second click (the toggle armed) deletes: the finger's path.
    toggle->setClicked();
    if (!focused() && after)
        focus(after);
    else if (!focused())
        m_frame.mark(nullptr);
}

ButtonCustom* ListKeys::rowButton(NodeCustom* entry, int tag) const
{
    return entry ? dynamic_cast<ButtonCustom*>(entry->getChildByTag(tag)) : nullptr;
}

void ListKeys::disarm()
{
    if (ButtonCustom* armed = m_screen.m_armedDelete.get())
        armed->setNormal();
    m_screen.m_armedDelete = nullptr;
}

} // namespace screens
