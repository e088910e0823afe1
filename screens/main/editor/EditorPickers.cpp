// The editor's pickers: building them, what a picker's resting item sets, the day picker's form,
// which pickers show, and the lock of the other date pickers while one moves.
#include "screens/main/editor/Editor.h"

#include "screens/main/alarmTitle.h"

#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/text/LabelBMFont.h"
#include "schedule/RepeatRule.h"
#include "screens/main/DayForm.h"
#include "screens/main/MainScreenNodes.h"
#include "screens/main/PickerField.h"
#include "screens/main/PickerRows.h"
#include "screens/main/PickerVisibility.h"
#include "text/TextCatalogue.h"
#include "widgets/ButtonCustom.h"
#include "widgets/NodeCustom.h"
#include "widgets/scrollParallax.h"

using namespace mainscreen;
using namespace screens;

namespace {
constexpr float pickerRowHeight = 58;
constexpr int pickerViewCount = 4;
constexpr int pickerTouchPriority = -2;
constexpr int labelTag = 1;
constexpr int weekdayTextTag = 310;
constexpr int firstWeekdayToggle = 411;
constexpr int firstWeekdaySlot = 301;
constexpr int soundActionTag = 311;
constexpr engine::Color3B restingInk { 166, 166, 166 };
constexpr engine::Color3B centredInk { 0, 0, 0 };
// These share one place in the popup. getDayForm shows the box of the one that fits the month and
// hides the other four.
constexpr std::array<int, 5> dayPickers { Day31Picker, Day30Picker, Day28Picker, Day29Picker, DayEveryMonthPicker };

// The slot of the year (0), month (1) and day (2) pickers for a date-order variant.
int dateSlot(int which, int variant)
{
    static constexpr int slots[3][3] = {
        { 201, 202, 203 }, // variants 0 and 2: year, month, day
        { 203, 201, 202 }, // variant 1: month, day, year
        { 203, 202, 201 }, // variant 3 and any other: day, month, year
    };
    const int row = (variant == 0 || variant == 2) ? 0 : variant == 1 ? 1 : 2;
    // For variant 1 the middle row applies: the year goes to slot 203, the month to 201 and the
    // day to 202.
    return slots[row][which];
}

void easeLabel(engine::Node* label, float scale, const engine::Color3B& ink)
{
    // An earlier scaling still running would work against the new one. The colour changes at once,
    // the size over 0.1 s.
    label->stopAllActions();
    label->runAction(engine::EaseBounceInOut::create(engine::ScaleTo::create(0.1f, scale)));
    label->setColor(ink);
}
}

// The tag belongs to the box under the content, not to the list inside it. Callers test for null,
// since a picker whose slot was missing was never built.
scrollParallax* Editor::pickerList(int tag) const
{
    return scrollParallax::fromContainer(childOf(m_content, tag));
}

engine::Node* Editor::weekdayText() const
{
    // The label lies one level deeper than the pickers, under the content's child whose tag is the
    // screen's getLang().
    return childOf(childOf(m_content, m_screen.getLang()), weekdayTextTag);
}

// Puts a new picker where the slot stands, with the slot's size, anchor and position, and fills it
// with the texts for its tag. Returns false, with nothing added to the popup, if the slot, the
// content or the list is missing.
bool Editor::addPicker(int tag, engine::Node* slot)
{
    if (!slot || !m_content)
        return false;
    engine::Node* box = m_screen.createScrollParallax("vertical", 0, slot->getContentSize(), &m_screen,
        engine::selectorNode(&alarmTitle::scheduleList), nullptr, nullptr, 0, pickerViewCount, false, { 0, 0, 0, 0 }, true);
    scrollParallax* list = scrollParallax::fromContainer(box);
    if (!list)
        return false;
    box->setAnchorPoint(slot->getAnchorPoint());
    box->setPosition(slot->getPosition());
    box->setTag(tag);
    m_content->addChild(box, 1, tag);
    list->zSetTouchPriority(pickerTouchPriority);
    for (const std::string& row : pickerRowTexts(tag, m_screen.getCurrentLang(), m_years)) {
        engine::Dictionary* dict = engine::Dictionary::create();
        dict->setObject(engine::String::create(row), "text");
        dict->retain(); // the entry takes this reference over
        list->insertDict(dict, { 0, 0, 0, 0 }, pickerRowHeight);
    }
    list->setAnimationInterval(0.05f);
    list->setCoastDuration(2.5f);
    list->snap = true;
    list->snapOvershoots = false;
    // Only an alarm's pickers lock one another. The start of a scroll passes false, which switches
    // the others' touch off, and coming to rest passes true, which gives it back.
    if (tag < HundredsPicker) {
        list->setScrollStartCallBack([this, tag] { listLockFunc(false, tag); });
        list->setIdleCallBack([this, tag] { listLockFunc(true, tag); });
    }
    return true;
}

void Editor::buildAlarmPickers()
{
    const int variant = m_screen.getCurrentLangVer();
    for (int i = 0; i < 10; ++i) {
        // A back key or a cancel during the build takes the popup away.
        if (!popupShown())
            return;
        // The tags run from YearPicker upwards, but the slots do not follow them one to one. With
        // variant 1 the year (i = 0) takes slot 203 and the month (i = 1) 201, the day pickers (i
        // = 2 and 6 to 9) all take 202, and i = 3 to 5 keep 204 to 206.
        int slotTag = 201 + i;
        if (i == 0 || i == 1)
            slotTag = dateSlot(i, variant);
        else if (i == 2 || i >= 6)
            slotTag = dateSlot(2, variant);
        engine::Node* slot = childOf(m_content, slotTag);
        // The result is not needed: a picker without its slot is left out and the others are still
        // built.
        addPicker(YearPicker + i, slot);
    }
}

void Editor::buildTimerPickers()
{
    for (int i = 0; i < 5; ++i) {
        if (!popupShown())
            return;
        addPicker(HundredsPicker + i, childOf(m_content, 201 + i));
    }
}

void Editor::buildWeekdayToggles()
{
    const int language = m_screen.getCurrentLang();
    const text::TextCatalogue& texts = text::catalogue();
    for (int d = 0; d < 7; ++d) {
        if (!popupShown())
            return;
        engine::Node* slot = childOf(m_content, firstWeekdaySlot + d);
        const std::string name = texts.weekdayNames[language][d];
        engine::LabelBMFont* caption = engine::LabelBMFont::create(name, m_screen.pickerFont);
        caption->setScale(0.425f);
        ButtonCustom* toggle = ButtonCustom::createWithBm(spriteFromSheet("dow_nonSelected.png"),
            spriteFromSheet("dow_selected.png"), caption, name, "scolor", "check", nullptr, nullptr);
        // A day whose toggle could not be made is skipped. visibleList then leaves that day's
        // stored flag as it is.
        if (!toggle)
            continue;
        // Day 0 and day 6 are the weekend and get red as their second colour, the other days
        // black.
        const bool weekend = d == 0 || d == 6;
        toggle->setColor(restingInk, weekend ? engine::Color3B { 255, 0, 0 } : engine::Color3B { 0, 0, 0 });
        if (slot) {
            toggle->setAnchorPoint(slot->getAnchorPoint());
            toggle->setPosition(slot->getPosition());
        }
        toggle->setTouchOverSize(6);
        toggle->zSetTouchPriority(pickerTouchPriority);
        toggle->setScaleValue(1.1f);
        m_content->addChild(toggle, 1, firstWeekdayToggle + d);
        // The toggle has no callable yet, so showing the stored days makes no sound.
        if (m_values.weekdays[d] == 1)
            toggle->setClicked();
        else
            toggle->setNormal();
        // The click stays silent while the sound action is checked. visibleList reads all the
        // toggles anew, so the callable need not know which day was tapped.
        toggle->initWithFunc([this] {
            auto* sound = dynamic_cast<ButtonCustom*>(childOf(m_content, soundActionTag));
            if (!sound || !sound->getCheck())
                engine::AudioEngine::get().playEffect("mp3/button.ogg");
            visibleList();
        });
    }
}

// Finds the item in the middle of a picker, styles the labels and hands a newly centred item to
// takePickerValue. The picker's tag is read from the list's parent, the box that addPicker tagged.
void Editor::pickerSelection(scrollParallax* list)
{
    if (!list || !list->getParent() || !list->getArray())
        return;
    const int tag = list->getParent()->getTag();
    const int slot = lastCentredSlot(tag);
    if (slot < 0)
        return;
    // Taking a value can move other pickers and change what is shown; this reference keeps the
    // list alive until the loop is done.
    engine::RefPtr<scrollParallax> protector(list);
    const int centred = list->getPositionIndex();
    engine::Array* items = list->getArray();
    for (std::size_t i = 0; i < items->count(); ++i) {
        auto* item = items->at<NodeCustom>(i);
        if (!item)
            continue;
        engine::Node* label = item->getChildByTag(labelTag);
        if (item->getTag() != centred) {
            // Labels already at rest are left alone, so a resting picker costs nothing per update.
            if (label && (label->getColor() != restingInk || label->getScale() != 0.5f || label->numberOfRunningActions() > 0))
                easeLabel(label, 0.5f, restingInk);
            continue;
        }
        if (centred != m_lastCentred[slot]) {
            // Stored before the value is taken, so that a call coming back here for the same
            // picker sees no new item and does not take it twice. The slots start at 0, so the
            // first item centred after opening counts as new.
            m_lastCentred[slot] = centred;
            if (label)
                easeLabel(label, 0.6f, centredInk);
            takePickerValue(tag, centred, label != nullptr);
        } else if (tag < HundredsPicker && centred != 1) {
            // A change of year or month can alter the weekday without the day picker moving, and
            // those cases do not write the text themselves. A picker at rest therefore brings it
            // up to date here.
            setWeekdayText(label ? m_screen.getCurrentWeek(m_values.year, m_values.month, m_values.day) : "");
        }
    }
}

// Turns the centred item into a value, stores it in the field its picker stands for and then
// updates what depends on that field.
void Editor::takePickerValue(int tag, int item, bool hasLabel)
{
    const int value = pickerValue(tag, item, m_years);
    switch (pickerField(tag)) {
    case PickerField::Minute:
        m_values.minute = value;
        break;
    case PickerField::Hundreds:
    case PickerField::Tens:
    case PickerField::Days:
    case PickerField::Hours:
    case PickerField::Minutes:
        // The five timer pickers have consecutive tags, so the distance from HundredsPicker is the
        // index, 0 to 4. Each digit changes the end moment, which is computed again right after.
        m_values.timerDigits[static_cast<std::size_t>(tag - HundredsPicker)] = value;
        setDateFromTimer();
        break;
    case PickerField::Hour12:
        m_values.hour12 = value;
        // hour24 is derived from hour12 and pm together, so the cases for both pickers compute it
        // again.
        m_values.hour24 = hour24From(m_values.hour12, m_values.pm);
        visibleList();
        for (int d = 0; d < 7; ++d) {
            // The toggles are only hidden when the hour stands for every hour. Their checks
            // remain, and visibleList goes on reading them.
            if (engine::Node* toggle = childOf(m_content, firstWeekdayToggle + d))
                toggle->setVisible(!schedule::isEvery(value));
        }
        break;
    case PickerField::PmFlag:
        m_values.pm = value != 0;
        m_values.hour24 = hour24From(m_values.hour12, m_values.pm);
        break;
    case PickerField::Month:
        m_values.month = value;
        // -1 says that no day was chosen, so the day is fitted to the new month. This comes before
        // visibleList, which decides by the day as well as the month.
        getDayForm(-1);
        visibleList();
        break;
    case PickerField::Year:
        m_values.year = value;
        getDayForm(-1);
        // The year can change the length of February, so the day is fitted again. PickerVisibility
        // takes no year, so visibleList is not called.
        break;
    case PickerField::Day:
        getDayForm(value);
        visibleList();
        // Comes after getDayForm, which sets the day that the weekday is computed from. Item 1 has
        // no weekday, so its text is emptied.
        setWeekdayText(!hasLabel || item == 1 ? "" : m_screen.getCurrentWeek(m_values.year, m_values.month, m_values.day));
        break;
    case PickerField::None:
        break;
    }
}

void Editor::setWeekdayText(const std::string& text)
{
    // Compared first because a picker at rest asks for this on each update; an unchanged text is
    // not set again.
    if (engine::Node* label = weekdayText(); label && labelText(label) != text)
        setLabel(label, text);
}

// With a day above 0 it takes an item of the day picker as the new day and moves the hidden day
// pickers along. Otherwise the month or year changed: the day is fitted to it and the picker now
// shown is moved to that day.
void Editor::getDayForm(int day)
{
    const DayForm form = DayForm::forMonth(m_values.month, m_values.year);
    for (int tag : dayPickers) {
        if (engine::Node* picker = childOf(m_content, tag))
            picker->setVisible(tag == form.pickerTag);
    }
    if (day > 0) {
        m_values.day = form.dayFromItem(day);
        // chosenDay changes only by the person's own choice. A day fitted to a shorter month
        // leaves it alone, so a later longer month is fitted from the original choice and not from
        // the shortened one.
        if (!m_placingDay)
            m_values.chosenDay = m_values.day;
        setOtherPosition();
        return;
    }
    m_values.day = form.fit(m_values.chosenDay);
    if (scrollParallax* list = pickerList(form.pickerTag)) {
        m_placingDay = true;
        list->setMixedPosition(form.itemOfDay(m_values.day));
        // Has to run while m_placingDay is set: what the list centres here comes back through
        // pickerSelection and would otherwise overwrite chosenDay.
        list->runOnceSchedule(0);
        m_placingDay = false;
    }
}

void Editor::setOtherPosition()
{
    // The hidden day pickers follow the working day, so the one that a later month brings up
    // already stands on it.
    for (int tag : DayForm::forMonth(m_values.month, m_values.year).others())
        setOtherPositionFunc(tag);
}

void Editor::setOtherPositionFunc(int tag)
{
    // The item is looked up by tag, because the same day need not be the same item in each day
    // picker.
    if (scrollParallax* list = pickerList(tag))
        list->setMixedPosition(DayForm::itemOfDay(tag, m_values.day));
}

// Reads the weekday toggles into the working values first, then derives weekdayMode and from it
// what is shown. The order matters, since the visibility depends on the mode: one checked day is
// enough to set it.
void Editor::visibleList()
{
    if (!m_content)
        return;
    for (int d = 0; d < 7; ++d) {
        // Without its toggle a day keeps its working flag.
        if (auto* toggle = dynamic_cast<ButtonCustom*>(childOf(m_content, firstWeekdayToggle + d)))
            m_values.weekdays[static_cast<std::size_t>(d)] = toggle->getCheck() ? 1 : 0;
    }
    m_values.weekdayMode = schedule::anyWeekday(m_values.weekdays);
    const PickerVisibility shown = PickerVisibility::forValues(m_values.hour12, m_values.day, m_values.month,
        m_values.weekdayMode);
    auto show = [this](int tag, bool visible) {
        // Hides the list inside the box and not the box itself, whose visibility belongs to
        // getDayForm. A day picker is seen only when both are visible, so neither method undoes
        // the other's choice.
        if (scrollParallax* list = pickerList(tag))
            list->setVisible(visible);
    };
    show(YearPicker, shown.year);
    show(MonthPicker, shown.month);
    show(AmPmPicker, shown.amPm);
    for (int tag : dayPickers)
        show(tag, shown.days);
    if (engine::Node* label = weekdayText())
        label->setVisible(shown.weekdayText);
}

void Editor::listLockFunc(bool enable, int tag)
{
    // The scroll callbacks can still come when the popup is no longer shown; there is nothing left
    // to lock then.
    if (!popupShown())
        return;
    // Room for the ten alarm pickers without the one that moves. Only the first count entries are
    // filled.
    int tags[9];
    const int count = pickersLockedBy(tag, tags);
    for (int i = 0; i < count; ++i) {
        // Passes the same priority that addPicker set, so that an unlocked picker takes touches as
        // it did before.
        if (scrollParallax* list = pickerList(tags[i]))
            list->zSetTouchEnabled(enable, pickerTouchPriority);
    }
}

bool Editor::pickerAt(const engine::Vec2& location) const
{
    for (int tag = YearPicker; tag <= MinutePicker; ++tag) {
        // The day pickers share one slot, so the box of the first of them covers the area of the
        // others as well.
        if (engine::Node* picker = childOf(m_content, tag); picker && m_screen.onoffTouch(picker, 0).containsPoint(location))
            return true;
    }
    return false;
}
