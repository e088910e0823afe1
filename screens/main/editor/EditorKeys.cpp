// The editor by keyboard: a focus over the pickers shown, in the order they read (rows from the top,
// each from the left), turned by Up and Down, set by digits; Enter saves. Escape is the back key,
// which closes the editor unsaved.
#include "screens/main/editor/Editor.h"

#include "screens/main/alarmTitle.h"

#include "engine/ui/ControlButton.h"
#include "schedule/RepeatRule.h"
#include "screens/main/MainScreenNodes.h"
#include "screens/main/PickerField.h"
#include "widgets/ButtonCustom.h"
#include "widgets/scrollParallax.h"

#include <algorithm>
#include <cmath>

using namespace mainscreen;
using namespace screens;

namespace {
constexpr int saveTag = 101;
constexpr int soundActionTag = 311;
// Pickers whose middles lie closer than this in height stand in one row.
constexpr float sameRow = 20;

engine::Vec2 middleOf(engine::Node* box)
{
    const engine::Rect area = LayerCustom::onoffTouch(box, 0);
    return { area.midX(), area.midY() };
}
}

int Editor::focusedPicker() const
{
    engine::Node* box = m_focusBox.get();
    return box && box->getParent() == m_content && m_focusFrame.marked() == box ? box->getTag() : 0;
}

bool Editor::keyPressed(const engine::KeyPress& key)
{
    if (!popupShown() || m_closing || !m_content)
        return false;
    // A sound action (the lists, a recording) has the popup until its own button ends it.
    if (auto* sound = dynamic_cast<ButtonCustom*>(childOf(m_content, soundActionTag)); sound && sound->getCheck())
        return false;
    switch (key.key) {
    case engine::Key::Tab:
        moveFocus(key.shift ? -1 : 1);
        return true;
    case engine::Key::Up:
    case engine::Key::Down:
        turnFocused(key.key == engine::Key::Up ? 1 : -1);
        return true;
    case engine::Key::Digit:
        typeDigit(key.digit, key.seconds);
        return true;
    case engine::Key::Enter:
        if (auto* save = dynamic_cast<engine::ControlButton*>(childOf(m_content, saveTag)); save && save->isEnabled())
            m_screen.cursorFunc(save);
        return true;
    default:
        return false;
    }
}

std::vector<int> Editor::focusOrder() const
{
    const bool timer = m_values.kind == schedule::kindTimer;
    std::vector<std::pair<engine::Vec2, int>> shown;
    for (int tag = timer ? HundredsPicker : YearPicker; tag <= (timer ? MinutesPicker : DayEveryMonthPicker); ++tag) {
        engine::Node* box = childOf(m_content, tag);
        scrollParallax* list = pickerList(tag);
        if (box && list && box->isVisible() && list->isVisible())
            shown.emplace_back(middleOf(box), tag);
    }
    std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
        if (std::fabs(a.first.y - b.first.y) >= sameRow)
            return a.first.y > b.first.y;
        return a.first.x < b.first.x;
    });
    std::vector<int> order;
    for (const auto& [at, tag] : shown)
        order.push_back(tag);
    return order;
}

void Editor::moveFocus(int by)
{
    const std::vector<int> order = focusOrder();
    if (order.empty())
        return;
    const auto at = std::find(order.begin(), order.end(), focusedPicker());
    std::size_t next = 0;
    if (at == order.end())
        next = by > 0 ? 0 : order.size() - 1;
    else
        next = static_cast<std::size_t>(
            (at - order.begin() + by + static_cast<long>(order.size())) % static_cast<long>(order.size()));
    engine::Node* box = childOf(m_content, order[next]);
    m_focusBox = box;
    m_focusFrame.mark(box);
    m_digits.clear();
}

void Editor::turnFocused(int notches)
{
    const int tag = focusedPicker();
    scrollParallax* list = pickerList(tag);
    // A date picker that another one's scroll has locked takes no wheel either.
    if (!list || !list->isTouchRegistered())
        return;
    m_digits.clear();
    list->wheelScrolled(middleOf(m_focusBox.get()), static_cast<float>(notches));
}

void Editor::typeDigit(int digit, double seconds)
{
    const int tag = focusedPicker();
    scrollParallax* list = pickerList(tag);
    if (!list || !PickerDigits::takesDigits(tag))
        return;
    const int item = PickerDigits::itemOf(tag, m_digits.typed(tag, digit, seconds));
    if (item == 0)
        return;
    // The picker moves to the item as after a wheel's turn, and what it centres sets the value.
    list->setPositionIndex(item);
    list->setTouchedIndex(item);
    list->setMixedPositionAnimation(item);
}
