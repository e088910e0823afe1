/*
 * Builds a picker's texts in the order its item tags count them: an empty row, the values, the
 * "every" rows where the field has them, and an empty row. A row's value follows from its place
 * alone, so the order here must agree with the arithmetic in pickerValue, YearWindow and
 * PickerDigits.
 */
#include "screens/main/PickerRows.h"

#include "screens/main/PickerField.h"
#include "text/TextCatalogue.h"

namespace screens {

namespace {
void numbered(std::vector<std::string>& rows, int from, int to, const char* suffix)
{
    for (int n = from; n <= to; ++n)
        rows.push_back(std::to_string(n) + suffix);
}
}

std::vector<std::string> pickerRowTexts(int pickerTag, int language, const YearWindow& years)
{
    // The language indexes the catalogue's tables below, so one outside 0 to 2 falls back to 1.
    if (language < 0 || language > 2)
        language = 1;
    const text::TextCatalogue& t = text::catalogue();
    const auto& every = t.repeatWords[language];
    std::vector<std::string> rows { "" };
    switch (pickerTag) {
    case YearPicker:
        numbered(rows, years.first, years.last, t.yearSuffix[language]);
        // For 2024 to 2030 this is item 9, which is what everyYearItem gives: 7 + 2.
        rows.push_back(every[0]);
        break;
    case MonthPicker:
        rows.insert(rows.end(), t.monthNames[language].begin(), t.monthNames[language].end());
        rows.push_back(every[1]);
        break;
    case Day31Picker:
    case Day30Picker:
    case Day28Picker:
    case Day29Picker:
        numbered(rows, 1,
            pickerTag == Day31Picker       ? 31
                : pickerTag == Day30Picker ? 30
                : pickerTag == Day28Picker ? 28
                                           : 29,
            t.daySuffix[language]);
        // Its raw value in pickerValue is one more than the picker's last day: on the 30-day
        // picker it is item 32, which gives 31.
        rows.push_back(every[2]);
        break;
    case DayEveryMonthPicker:
        numbered(rows, 1, 31, t.daySuffix[language]);
        // Days 1 to 31 fill items 2 to 32, so these two rows are items 33 and 34, with the raw
        // values 32 and 33. Swapping them would swap their meaning.
        rows.push_back(every[3]);
        rows.push_back(every[2]);
        break;
    case AmPmPicker:
        rows.push_back(t.amPm[language][0]);
        rows.push_back(t.amPm[language][1]);
        break;
    case HourPicker:
        numbered(rows, 1, 12, t.hourSuffix[language]);
        rows.push_back(every[4]);
        break;
    case MinutePicker:
        numbered(rows, 0, 59, t.minuteSuffix[language]);
        break;
    case HundredsPicker:
    case TensPicker:
    case DaysPicker:
        numbered(rows, 0, 9, "");
        break;
    case HoursPicker:
        numbered(rows, 0, 23, "");
        break;
    case MinutesPicker:
        numbered(rows, 0, 59, "");
        break;
    default:
        return {};
    }
    rows.push_back("");
    return rows;
}

} // namespace screens
