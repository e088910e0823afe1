/*
 * Fills an alarm or timer row from its dictionary and builds the row's three toggles. The
 * dictionary first becomes a record; its altimer value then decides whether fillTimer or fillAlarm
 * writes the labels, and the memo is set and shortened the same way for both. An alarm takes one
 * of three layouts: a date, the hourly word, or the weekday marks. The toggles depend on the row's
 * marker nodes alone, not on the texts.
 */
#include "screens/main/AlarmRowView.h"

#include "engine/base/Values.h"
#include "engine/text/LabelTTF.h"
#include "schedule/RepeatRule.h"
#include "schedule/TimeTexts.h"
#include "screens/main/MainScreenNodes.h"
#include "store/RowDictionary.h"
#include "text/TextCatalogue.h"
#include "text/TextUtils.h"
#include "widgets/ButtonCustom.h"

#include <algorithm>
#include <optional>

using namespace mainscreen;

namespace screens {

namespace {
ButtonCustom* rowButton(const char* normal, const char* pressed, const char* mode, int overSize)
{
    ButtonCustom* button = ButtonCustom::createWithImage(spriteFromSheet(normal), spriteFromSheet(pressed), mode, "check",
        nullptr, nullptr);
    if (!button)
        return nullptr;
    button->setTouchOverSize(overSize);
    button->zSetTouchPriority(1);
    return button;
}

constexpr const char* weekdayPrefixes[7] = { "arm_sun_", "arm_mon_", "arm_tue_", "arm_wed_", "arm_thu_", "arm_fri_", "arm_sat_" };

// The date texts' heights by date-order variant: year, month, day, weekday (children 4, 5, 6, 11).
struct DateHeights {
    float year, month, day, weekday;
};
// A larger y is higher up: variant 1 reads weekday, month, day, year from the top, variant 3
// weekday, day, month, year. For any other number outside 0 to 3 there is no value, and the labels
// then keep the heights they have.
std::optional<DateHeights> dateHeights(int variant)
{
    switch (variant) {
    case 0:
    case 2:
        return DateHeights { 63, 48, 33, 18 };
    case 1:
        return DateHeights { 18, 48, 33, 63 };
    case 3:
        return DateHeights { 18, 33, 48, 63 };
    default:
        return std::nullopt;
    }
}

void fillAlarm(engine::Node* root, const schedule::AlarmTime& alarm, int language, int dateOrder, const std::string& suffix)
{
    const schedule::AlarmRowTexts texts = schedule::alarmRowTexts(alarm, language);
    const bool hourly = schedule::isEvery(alarm.hour24);
    setLabel(childOf(root, 1), hourly ? "" : texts.amPm);
    setLabel(childOf(root, 2), texts.time);

    engine::Node* marks = childOf(root, 10);
    // A set Monday shows "arm_mon_1" + suffix + ".png", an unset one "arm_mon_2" + suffix +
    // ".png".
    for (int day = 0; day < 7; ++day)
        showFrame(childOf(marks, day + 1), weekdayPrefixes[day] + std::string(alarm.weekdays[day] ? "1" : "2") + suffix + ".png");

    const float centre = root->getContentSize().height / 2.2f;
    // For the layouts without weekday marks: the time moves to just under the middle of the row,
    // for example to 50 in a row 110 high.
    auto lift = [&] {
        if (marks)
            marks->setVisible(false);
        if (engine::Node* time = childOf(root, 2))
            time->setPositionY(centre);
        if (engine::Node* amPm = childOf(root, 1))
            amPm->setPositionY(40);
    };
    // The am/pm label written above is part of the test: it was emptied for an hourly alarm, so
    // such an alarm goes on to the next branch even when weekOn is 0.
    if (alarm.weekOn == 0 && !labelText(childOf(root, 1)).empty()) {
        setLabel(childOf(root, 4), texts.year);
        setLabel(childOf(root, 5), texts.month);
        setLabel(childOf(root, 6), texts.day);
        setLabel(childOf(root, 11), texts.weekday);
        if (auto heights = dateHeights(dateOrder)) {
            const std::pair<int, float> places[] = { { 4, heights->year }, { 5, heights->month }, { 6, heights->day },
                { 11, heights->weekday } };
            for (auto [tag, y] : places) {
                if (engine::Node* label = childOf(root, tag))
                    label->setPositionY(y);
            }
        }
        // A date text of two lines ("Last\nday") keeps its first line in its slot and
        // grows downwards, clear of the text above it.
        for (int tag : { 4, 5, 6, 11 }) {
            engine::Node* label = childOf(root, tag);
            const std::string text = labelText(label);
            const auto lines = 1 + std::count(text.begin(), text.end(), '\n');
            // This puts the anchor at the middle of the first line: 1 - 0.5 / 2 = 0.75 for two
            // lines, about 0.83 for three.
            if (label && lines > 1)
                label->setAnchorPoint({ label->getAnchorPoint().x, 1.0f - 0.5f / static_cast<float>(lines) });
        }
        lift();
        // An alarm for every day has no use for a year or a month, so this case comes first and
        // hides both; one for every month still names a day and hides just the year.
        if (schedule::isEvery(alarm.day)) {
            for (int tag : { 4, 5 })
                if (engine::Node* label = childOf(root, tag))
                    label->setVisible(false);
        } else if (schedule::isEvery(alarm.month)) {
            if (engine::Node* year = childOf(root, 4))
                year->setVisible(false);
        }
    } else if (hourly) {
        // With no date to show, label 4, otherwise the year, carries the repeat word.
        setLabel(childOf(root, 4), text::catalogue().repeatWords[language][4]);
        lift();
    } else if (marks) {
        // Here the time and am/pm are not moved, since the marks take up their own part of the
        // row.
        marks->setVisible(true);
    }
}

// Label 1 holds the days in a timer row, where an alarm row has am/pm.
void fillTimer(engine::Node* root, const schedule::AlarmTime& timer, int language)
{
    const schedule::TimerRowTexts texts = schedule::timerRowTexts(timer, language);
    setLabel(childOf(root, 1), texts.days);
    setLabel(childOf(root, 2), texts.time);
}
}

void AlarmRowView::fill(engine::Node* root, const engine::Dictionary& row, int language, int dateOrder,
    const std::string& pictureSuffix)
{
    const schedule::AlarmTime time = store::recordFromRowDictionary(row).time;
    if (row.intForKey("altimer") == schedule::kindTimer)
        fillTimer(root, time, language);
    else
        fillAlarm(root, time, language, dateOrder, pictureSuffix);

    engine::Node* memo = childOf(root, 3);
    setLabel(memo, schedule::memoText(row.stringForKey("memo"), language));
    if (auto* ttf = dynamic_cast<engine::LabelTTF*>(memo)) {
        // The label must already hold the full memo at this point. The text is copied out because
        // the same label is passed along for the shortening and then overwritten with the result.
        const std::string whole = ttf->getString();
        ttf->setString(text::setEllipsString(whole.c_str(), 70, ttf));
    }
}

std::optional<RowButtons> AlarmRowView::makeButtons(engine::Node* root)
{
    ButtonCustom* preview = rowButton("ccb/Resources1/lst_play.png", "ccb/Resources1/lst_stop.png", "", 2);
    ButtonCustom* toggle = rowButton("ccb/Resources1/lst_alarmoff.png", "ccb/Resources1/lst_alarmon.png", "", 8);
    ButtonCustom* remove = rowButton("ccb/Resources1/lst_delete.png", "ccb/Resources1/lst_delete_ok.png", "scale", 2);
    // All or nothing: if one toggle could not be made, the row gets none of them.
    if (!preview || !toggle || !remove)
        return std::nullopt;
    const std::pair<ButtonCustom*, int> places[] = { { preview, 7 }, { toggle, 8 }, { remove, 9 } };
    for (auto [button, marker] : places) {
        // The marker's position counts in its parent's coordinates, so a button lands on its
        // marker only when added under a parent with the same origin. A missing marker leaves the
        // button where it was created, and it is still returned.
        if (engine::Node* place = childOf(root, marker))
            button->setPosition(place->getPosition());
    }
    return RowButtons { preview, toggle, remove };
}

} // namespace screens
