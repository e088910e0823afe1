/*
 * Chooses the range of years on offer and converts between a year and its item, the two
 * conversions being inverse for years inside the window.
 */
#include "screens/main/YearWindow.h"

#include "schedule/RepeatRule.h"

#include <algorithm>

namespace screens {

namespace {
constexpr int yearsAhead = 6;
constexpr int earliestYear = 1970;
}

YearWindow YearWindow::around(int currentYear, int storedYear)
{
    YearWindow window { currentYear, currentYear + yearsAhead };
    // With 2024 as the current year, a stored 2020 gives 2020 to 2030 and a stored 2035 gives 2024
    // to 2035.
    if (storedYear >= earliestYear) {
        window.first = std::min(window.first, storedYear);
        window.last = std::max(window.last, storedYear);
    }
    // A clock at 1960 gives 1960 to 1966 above; first is raised to 1970 and then last to match, so
    // the window keeps at least one year.
    window.first = std::max(window.first, earliestYear);
    window.last = std::max(window.last, window.first);
    return window;
}

int YearWindow::valueOfItem(int item) const
{
    if (item <= 1)
        return first;
    int year = first - 2 + item;
    return year > last ? schedule::everyMarker : year;
}

int YearWindow::itemOfYear(int year) const
{
    if (schedule::isEvery(year) || year > last)
        return everyYearItem();
    // A year before the window shows as the first one, item 2.
    return std::max(year, first) - first + 2;
}

} // namespace screens
