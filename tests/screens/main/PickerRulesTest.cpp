// The pickers' selection rules without nodes: item values, hour24, the day forms, visibility, locks, start items.

#include "screens/main/AlarmStart.h"
#include "screens/main/DayForm.h"
#include "screens/main/PickerField.h"
#include "screens/main/PickerRows.h"
#include "screens/main/PickerVisibility.h"
#include "screens/main/TimerDigits.h"
#include "screens/main/YearWindow.h"

#include <gtest/gtest.h>

#include <vector>

using namespace screens;

namespace {

// Built with no stored year, so it runs from 2026 to 2032 with the every-year row at item 9. The
// tests below use it unless a case needs an older stored year.
const YearWindow in2026 = YearWindow::around(2026, 0);

// The every-year item is last - first + 3: item 1 is the empty top row, the years start at item 2,
// and the every-year row follows the last of them. For 2026 to 2032 that is 6 + 3 = 9. A stored
// 2024 lowers only the start, giving 8 + 3 = 11, and a stored 2040 raises only the end, giving 14
// + 3 = 17.
TEST(YearWindow, SpansThisYearToSixAheadOrFromAnOlderStoredYear)
{
    struct Case {
        int current, stored, first, last, everyItem;
    } cases[] = {
        { 2026, 0, 2026, 2032, 9 }, { 2026, 99, 2026, 2032, 9 }, // an every-year entry keeps the window of this year
        { 2026, 2026, 2026, 2032, 9 }, { 2026, 2024, 2024, 2032, 11 }, // an entry saved two years ago stays choosable
        { 2026, 2040, 2026, 2040, 17 }, // a stored year past the window widens it rather than falling off
        { 2026, 1200, 2026, 2032, 9 }, // not a year the clock can name
    };
    for (const Case& c : cases) {
        YearWindow w = YearWindow::around(c.current, c.stored);
        EXPECT_EQ(w.first, c.first) << c.stored;
        EXPECT_EQ(w.last, c.last) << c.stored;
        EXPECT_EQ(w.everyYearItem(), c.everyItem) << c.stored;
    }
}

// Items count from 1 and the first is an empty row, so a field that begins at 1 has the value item
// - 1 and one that begins at 0 has item - 2: month item 13 is 12, minute item 61 is 59. The empty
// rows at the ends can be centred too and take the value of the row beside them, as minute items 1
// and 62 show with 0 and 59.
TEST(PickerValue, ItemTagsGiveTheFieldValues)
{
    // A window that starts two years earlier shifts the rows: item 10 is 2032 here, while in the
    // 2026 window it is the empty bottom row and gives 99. A year item therefore means nothing
    // without the window its list was built from.
    const YearWindow from2024 = YearWindow::around(2026, 2024);
    struct Case {
        int picker, item, value;
        const YearWindow* years;
    } cases[] = {
        { YearPicker, 1, 2026, &in2026 }, // the empty top row stands for the first year
        { YearPicker, 2, 2026, &in2026 }, { YearPicker, 8, 2032, &in2026 }, { YearPicker, 9, 99, &in2026 },
        { YearPicker, 10, 99, &in2026 }, { YearPicker, 2, 2024, &from2024 }, { YearPicker, 10, 2032, &from2024 },
        { YearPicker, 11, 99, &from2024 }, { MonthPicker, 1, 1, &in2026 }, { MonthPicker, 2, 1, &in2026 },
        { MonthPicker, 13, 12, &in2026 }, { MonthPicker, 14, 99, &in2026 }, { Day31Picker, 1, 1, &in2026 },
        { Day31Picker, 32, 31, &in2026 }, { DayEveryMonthPicker, 33, 32, &in2026 }, // the form makes this the last day
        { AmPmPicker, 1, 0, &in2026 }, { AmPmPicker, 2, 0, &in2026 }, { AmPmPicker, 3, 1, &in2026 },
        { AmPmPicker, 4, 1, &in2026 }, { HourPicker, 1, 1, &in2026 }, { HourPicker, 13, 12, &in2026 },
        { HourPicker, 14, 99, &in2026 }, { MinutePicker, 1, 0, &in2026 }, { MinutePicker, 2, 0, &in2026 },
        { MinutePicker, 61, 59, &in2026 }, { MinutePicker, 62, 59, &in2026 }, { HundredsPicker, 1, 0, &in2026 },
        { HundredsPicker, 11, 9, &in2026 }, { TensPicker, 12, 9, &in2026 }, { DaysPicker, 5, 3, &in2026 },
        { HoursPicker, 25, 23, &in2026 }, { HoursPicker, 26, 23, &in2026 }, { MinutesPicker, 61, 59, &in2026 },
        { 600, 5, 0, &in2026 }, // not a picker
    };
    // The unknown tag 600 gives 0, which is also a real value (AM, minute 0), so the result alone
    // cannot tell a caller that the tag was wrong.
    for (const Case& c : cases)
        EXPECT_EQ(pickerValue(c.picker, c.item, *c.years), c.value) << c.picker << " item " << c.item;
}

// The counts are the values, plus any repeat rows, plus the two empty rows. The year list has 7 +
// 1 + 2 = 10, the 31-day list 31 + 1 + 2 = 34, and the every-month day list 31 + 2 + 2 = 35, as it
// has both a last-day and a daily row. Minutes do not repeat: 60 + 2 = 62.
TEST(PickerRows, EachPickerListsItsValuesBetweenTwoEmptyRows)
{
    // The language index is 0 for Korean, 1 for English and 2 for Japanese.
    struct Case {
        int picker, language;
        std::size_t count;
        int item; // 1-based, as the list numbers its entries
        const char* text;
    } cases[] = {
        { YearPicker, 0, 10, 2, "2026년" },
        { YearPicker, 1, 10, 8, "2032" },
        { YearPicker, 1, 10, 9, "Annually" },
        { MonthPicker, 2, 15, 2, "1月" },
        { MonthPicker, 1, 15, 14, "Monthly" },
        { Day31Picker, 0, 34, 33, "매일" },
        { Day30Picker, 1, 33, 31, "30" },
        { Day28Picker, 1, 31, 30, "Daily" },
        { Day29Picker, 2, 32, 30, "29日" },
        { DayEveryMonthPicker, 1, 35, 33, "Last\nday" },
        { DayEveryMonthPicker, 1, 35, 34, "Daily" },
        { AmPmPicker, 0, 4, 3, "오후" },
        { HourPicker, 2, 15, 13, "12時" },
        { HourPicker, 1, 15, 14, "Hourly" },
        { MinutePicker, 2, 62, 2, "0分" },
        { MinutePicker, 1, 62, 61, "59" },
        { HundredsPicker, 1, 12, 11, "9" },
        { HoursPicker, 0, 26, 25, "23" }, // timer digits have no suffix
        { MinutesPicker, 2, 62, 61, "59" },
    };
    for (const Case& c : cases) {
        const std::vector<std::string> rows = pickerRowTexts(c.picker, c.language, in2026);
        // Fatal on purpose: front(), back() and the index below are undefined on a list that is
        // empty or too short.
        ASSERT_EQ(rows.size(), c.count) << c.picker;
        EXPECT_EQ(rows.front(), "") << c.picker;
        EXPECT_EQ(rows.back(), "") << c.picker;
        EXPECT_EQ(rows[static_cast<std::size_t>(c.item - 1)], c.text) << c.picker << " item " << c.item;
    }
    // An unknown tag gives no rows at all, not even the two empty ones.
    EXPECT_TRUE(pickerRowTexts(600, 1, in2026).empty());
    // Nine years from 2024 to 2032, the every-year row and two empty rows make 12.
    EXPECT_EQ(pickerRowTexts(YearPicker, 1, YearWindow::around(2026, 2024)).size(), 12u);
}

// Twelve is the odd hour of the dial: 12 AM is 0 and 12 PM stays 12, while the other PM hours add
// 12, so 11 becomes 23. The every-hour marker 99 has to pass through whatever the flag says;
// adding 12 would turn it into 111 and lose the repeat.
TEST(PickerValue, Hour24FollowsTheDialAndThePmFlag)
{
    struct Case {
        int hour12, pm, hour24;
    } cases[] = {
        { 12, 0, 0 },
        { 12, 1, 12 },
        { 1, 0, 1 },
        { 11, 1, 23 },
        { 99, 0, 99 },
        { 99, 1, 99 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(hour24From(c.hour12, c.pm), c.hour24) << c.hour12 << " pm " << c.pm;
}

// Both sets of pickers count their slots from 0, the alarm's up to 9 and the timer's up to 4, so a
// slot number does not say which set it came from. A tag outside both gives -1, which must be
// checked before it is used as an index.
TEST(PickerValue, AlarmAndTimerPickersShareTheTenSlots)
{
    EXPECT_EQ(lastCentredSlot(YearPicker), 0);
    EXPECT_EQ(lastCentredSlot(DayEveryMonthPicker), 9);
    EXPECT_EQ(lastCentredSlot(HundredsPicker), 0);
    EXPECT_EQ(lastCentredSlot(MinutesPicker), 4);
    EXPECT_EQ(lastCentredSlot(411), -1);
}

// A day picker locks the four other day forms as well as year and month, although the month calls
// for just one form at a time. The picker that does the locking is left out of its own list.
TEST(PickerLock, ADatePickerLocksTheOtherDatePickersOnly)
{
    // Left uninitialised, since the function fills only as many entries as it returns; the
    // comparisons read no further than that count.
    int tags[9];
    int n = pickersLockedBy(MonthPicker, tags);
    EXPECT_EQ(std::vector<int>(tags, tags + n), (std::vector<int> { 401, 403, 407, 408, 409, 410 }));
    n = pickersLockedBy(Day30Picker, tags);
    EXPECT_EQ(std::vector<int>(tags, tags + n), (std::vector<int> { 401, 402, 403, 408, 409, 410 }));
    for (int timePicker : { AmPmPicker, HourPicker, MinutePicker })
        EXPECT_EQ(pickersLockedBy(timePicker, tags), 0) << timePicker;
}

// In February the year decides too: 2016 gives picker 409 and 2015 gives 408, so a change of year
// alone can swap the day picker. The every-month marker 99 has a picker of its own, with the full
// 31 days.
TEST(DayForm, TheMonthChoosesThePicker)
{
    struct Case {
        int month, year, picker, days;
    } cases[] = {
        { 1, 2026, 403, 31 },
        { 12, 2026, 403, 31 },
        { 4, 2026, 407, 30 },
        { 11, 2026, 407, 30 },
        { 2, 2016, 409, 29 },
        { 2, 2015, 408, 28 },
        { 2, 2100, 408, 28 }, // a century is no leap year
        { 2, 2000, 409, 29 }, // unless it divides by 400
        { 99, 2026, 410, 31 },
    };
    for (const Case& c : cases) {
        DayForm form = DayForm::forMonth(c.month, c.year);
        EXPECT_EQ(form.pickerTag, c.picker) << c.month << "/" << c.year;
        EXPECT_EQ(form.days, c.days) << c.month << "/" << c.year;
    }
}

// A day that survives the fit sits at item day + 1. The every-day marker 99 comes right after the
// last day, at days + 2: item 32 in April, 33 in January. The every-month form has the last-day
// row in between, so there 98 is item 33 and 99 is item 34.
TEST(DayForm, AKeptDayIsClampedAndPositioned)
{
    struct Case {
        int month, year, day, fitted, item;
    } cases[] = {
        { 4, 2026, 31, 30, 31 }, // month 4 with day 31
        { 4, 2026, 99, 99, 32 },
        { 4, 2026, 98, 30, 31 }, // the last-day marker sits on the month's last day
        { 2, 2015, 29, 28, 29 },
        { 2, 2016, 29, 29, 30 },
        { 2, 2016, 99, 99, 31 },
        { 2, 2015, 99, 99, 30 },
        { 1, 2026, 98, 31, 32 },
        { 1, 2026, 99, 99, 33 },
        { 1, 2026, 15, 15, 16 },
        { 99, 2026, 98, 98, 33 },
        { 99, 2026, 99, 99, 34 },
        { 99, 2026, 31, 31, 32 },
    };
    for (const Case& c : cases) {
        DayForm form = DayForm::forMonth(c.month, c.year);
        // The item is asked for the fitted day, because 98 stays a marker only in the every-month
        // form. In April it becomes 30 first and then gives item 31.
        int fitted = form.fit(c.day);
        EXPECT_EQ(fitted, c.fitted) << c.month << "/" << c.year << " day " << c.day;
        EXPECT_EQ(form.itemOfDay(fitted), c.item) << c.month << "/" << c.year << " day " << c.day;
    }
}

// dayFromItem takes the item less one, which takes off the empty top row: item 33 is passed as 32.
// One past the month's days means every day, except in the every-month form, where that place is
// the last day and every day comes one later.
TEST(DayForm, TheCentredItemGivesTheDay)
{
    struct Case {
        int month, d, day;
    } cases[] = {
        { 1, 31, 31 }, { 1, 32, 99 }, { 4, 30, 30 }, { 4, 31, 99 }, { 99, 31, 31 },
        { 99, 32, 98 }, // item 33 of the every-month picker: the last day
        { 99, 33, 99 }, // item 34: every day
    };
    for (const Case& c : cases)
        EXPECT_EQ(DayForm::forMonth(c.month, 2026).dayFromItem(c.d), c.day) << c.month << " d " << c.d;
}

// The order counts, as arrays compare element by element. The list is 407 to 410, with 403 put in
// the place of the form in use: June works with 407, so 403 stands first.
TEST(DayForm, TheHiddenPickersFollowTheWorkingDay)
{
    EXPECT_EQ(DayForm::forMonth(1, 2026).others(), (std::array<int, 4> { 407, 408, 409, 410 }));
    EXPECT_EQ(DayForm::forMonth(6, 2026).others(), (std::array<int, 4> { 403, 408, 409, 410 }));
    EXPECT_EQ(DayForm::forMonth(99, 2026).others(), (std::array<int, 4> { 407, 408, 409, 403 }));
    EXPECT_EQ(DayForm::forMonth(2, 2016).others(), (std::array<int, 4> { 407, 408, 403, 410 }));
    EXPECT_EQ(DayForm::forMonth(2, 2015).others(), (std::array<int, 4> { 407, 403, 409, 410 }));
    // The static form finds the item from a picker's tag alone and clamps the day itself: day 30
    // in the 28-day picker 408 becomes 28, item 29. A tag that is no day picker gives 0, which is
    // no item, since they start at 1.
    struct Case {
        int picker, day, item;
    } cases[] = {
        { 403, 99, 33 }, { 403, 31, 32 }, { 407, 31, 31 }, { 407, 99, 32 }, { 408, 30, 29 }, { 409, 30, 30 }, { 409, 99, 31 },
        { 410, 98, 33 }, { 410, 99, 34 }, { 410, 5, 6 }, { 404, 5, 0 }, // no day picker
    };
    for (const Case& c : cases)
        EXPECT_EQ(DayForm::itemOfDay(c.picker, c.day), c.item) << c.picker << " day " << c.day;
}

// The every-hour value outranks the rest and clears all five flags, even with weekdays chosen, as
// the last case shows. Weekdays leave only the fourth flag. Otherwise a repeating day clears the
// first, second and fifth flags, and a repeating month the first and fifth.
TEST(PickerVisibility, RepeatValuesAndWeekdaysHideTheDate)
{
    struct Case {
        int hour12, day, month;
        bool weekdays;
        PickerVisibility shown;
    } cases[] = {
        { 7, 5, 3, false, { true, true, true, true, true } },
        { 99, 5, 3, false, { false, false, false, false, false } }, // every hour
        { 7, 99, 3, false, { false, false, true, true, false } }, // every day
        { 7, 5, 99, false, { false, true, true, true, false } }, // every month
        { 7, 98, 99, false, { false, true, true, true, false } }, // last day of every month
        { 7, 5, 3, true, { false, false, false, true, false } }, // chosen weekdays
        { 99, 5, 3, true, { false, false, false, false, false } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PickerVisibility::forValues(c.hour12, c.day, c.month, c.weekdays), c.shown)
            << c.hour12 << " " << c.day << " " << c.month << " " << c.weekdays;
}

// The reverse of pickerValue: fields that begin at 1 add one and those that begin at 0 add two. In
// the first case month 2 is item 3, PM (1) is item 3, hour 11 is item 12 and minute 5 is item 7.
// The marker 99 goes to the repeat row instead, item 9 for this year window and 14 for months and
// hours.
TEST(AlarmStart, WorkingValuesGiveTheStartingItems)
{
    struct Case {
        int year, month, pm, hour12, minute;
        AlarmStart items;
    } cases[] = {
        { 2026, 2, 1, 11, 5, { 2, 3, 3, 12, 7 } }, { 2028, 12, 0, 12, 30, { 4, 13, 2, 13, 32 } },
        { 99, 99, 0, 7, 0, { 9, 14, 2, 8, 2 } }, // every year, every month
        { 2026, 1, 0, 99, 59, { 2, 2, 2, 14, 61 } }, // every hour
    };
    for (const Case& c : cases)
        EXPECT_EQ(AlarmStart::forValues(c.year, c.month, c.pm, c.hour12, c.minute, in2026), c.items) << c.year;
    EXPECT_EQ(AlarmStart::forValues(2024, 1, 0, 1, 0, YearWindow::around(2026, 2024)).year, 2);
}

// Each field is judged by itself: in the third case 2027 stays while month 13, day 32, hour 0 and
// minute 60 are replaced from now. A date that has passed is still a date and is kept.
TEST(AlarmStart, FieldsThatAreNoDateStartAtNow)
{
    const AlarmStart::Now now { 2026, 3, 2, 7, 30 };
    struct Case {
        int year, month, day, hour12, minute;
        int wantYear, wantMonth, wantDay, wantHour12, wantMinute;
    } cases[] = {
        { 0, 0, 0, 6, 45, 2026, 3, 2, 6, 45 }, // a weekday alarm kept without a date
        { 99, 99, 98, 99, 5, 99, 99, 98, 99, 5 }, // repeat markers stay
        { 2027, 13, 32, 0, 60, 2027, 3, 2, 7, 30 },
        { 2024, 2, 29, 12, 0, 2024, 2, 29, 12, 0 },
    };
    for (const Case& c : cases) {
        // Copies, because fillUnset writes its results into its arguments and the failure messages
        // need the stored values.
        int year = c.year, month = c.month, day = c.day, hour12 = c.hour12, minute = c.minute;
        AlarmStart::fillUnset(year, month, day, hour12, minute, now);
        EXPECT_EQ(year, c.wantYear) << c.year;
        EXPECT_EQ(month, c.wantMonth) << c.month;
        EXPECT_EQ(day, c.wantDay) << c.day;
        EXPECT_EQ(hour12, c.wantHour12) << c.hour12;
        EXPECT_EQ(minute, c.wantMinute) << c.minute;
    }
}

// Each part is limited on its own before the days are split: 1500 days become 999 and show 9, 9,
// 9, while 30 hours become 23 and 70 minutes 59. One negative part does not clear the others, so
// -3 hours with 7 minutes keeps the 7.
TEST(TimerDigits, DaysSplitIntoDigitsAndNegativesAreZero)
{
    struct Case {
        int days, hours, minutes;
        TimerDigits digits;
    } cases[] = {
        { 123, 4, 5, { 1, 2, 3, 4, 5 } }, { 1, 2, 3, { 0, 0, 1, 2, 3 } }, { 90, 0, 0, { 0, 9, 0, 0, 0 } },
        { 999, 23, 59, { 9, 9, 9, 23, 59 } }, { -1, -1, -1, { 0, 0, 0, 0, 0 } }, // a passed end
        { 0, -3, 7, { 0, 0, 0, 0, 7 } }, { 1500, 30, 70, { 9, 9, 9, 23, 59 } }, // more than the pickers hold
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimerDigits::fromParts(c.days, c.hours, c.minutes), c.digits) << c.days;
    // The digits 0, 0, 1, 2, 3 each move up by two, as the lists start at zero below an empty row.
    EXPECT_EQ(TimerDigits::fromParts(1, 2, 3).items(), (std::array<int, 5> { 2, 2, 3, 4, 5 }));
}

} // namespace
