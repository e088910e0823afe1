#pragma once
// The years the alarm editor's year picker offers, and how its item tags map to them.

namespace screens {

// Rows (item tags): 1 the empty top row, 2 … count + 1 the years first … last,
// count + 2 "every year", count + 3 the empty bottom row.
struct YearWindow {
    int first = 0;
    int last = 0;

    // From the earlier of `currentYear` and `storedYear` through currentYear + 6
    // (further when the stored year lies beyond that). A stored year that is
    // not a calendar year (0, 99 for every year) is left out, and none before
    // 1970 is offered, since the clock cannot name such moments.
    static YearWindow around(int currentYear, int storedYear);

    int count() const { return last - first + 1; }
    // The item of the "every year" row.
    int everyYearItem() const { return count() + 2; }
    // Item 1 stands for the first year, items past the last year for 99 (every year).
    int valueOfItem(int item) const;
    // The item that shows `year`; 99 gives the "every year" row.
    int itemOfYear(int year) const;
};

} // namespace screens
