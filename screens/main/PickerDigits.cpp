/*
 * Turns typed digits into a value and a value into the picker item that shows it. The pending
 * digit, its picker and its time are kept between calls, so two quick digits on one picker become
 * tens and units; the item mapping keeps no state.
 */
#include "screens/main/PickerDigits.h"

#include "screens/main/PickerField.h"

namespace screens {

int PickerDigits::typed(int pickerTag, int digit, double seconds)
{
    // A time earlier than the last digit's never joins, so a clock set back starts a new value.
    const bool joins = m_pending >= 0 && m_tag == pickerTag && seconds >= m_at && seconds - m_at <= joinWithin;
    const int value = joins ? m_pending * 10 + digit : digit;
    m_tag = pickerTag;
    m_at = seconds;
    // 4 then 5 within a second give 4, then 45; dropping the pending digit after the join makes a
    // following 6 give 6.
    m_pending = joins ? -1 : digit;
    return value;
}

bool PickerDigits::takesDigits(int pickerTag)
{
    switch (pickerField(pickerTag)) {
    case PickerField::Hour12:
    case PickerField::Minute:
    case PickerField::Hundreds:
    case PickerField::Tens:
    case PickerField::Days:
    case PickerField::Hours:
    case PickerField::Minutes:
        return true;
    default:
        return false;
    }
}

int PickerDigits::itemOf(int pickerTag, int value)
{
    // The first row of every picker is empty; the values follow from item 2.
    int lowest = 0;
    int highest = -1;
    switch (pickerField(pickerTag)) {
    case PickerField::Hour12:
        lowest = 1;
        highest = 12;
        break;
    case PickerField::Minute:
    case PickerField::Minutes:
        highest = 59;
        break;
    case PickerField::Hours:
        highest = 23;
        break;
    case PickerField::Hundreds:
    case PickerField::Tens:
    case PickerField::Days:
        highest = 9;
        break;
    default:
        return 0;
    }
    if (value < lowest || value > highest)
        return 0;
    // Hour 1 gives 1 - 1 + 2 = 2 and minute 0 gives 0 - 0 + 2 = 2.
    return value - lowest + 2;
}

} // namespace screens
