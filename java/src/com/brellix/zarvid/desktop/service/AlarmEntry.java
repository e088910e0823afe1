package com.brellix.zarvid.desktop.service;

import java.time.DateTimeException;
import java.time.Duration;
import java.time.LocalDateTime;
import java.util.Arrays;
import java.util.Optional;

/**
 * What the service needs of one alarm record: its moment fields, switch and memo.
 *
 * @param weekdays Sunday first, 1 = rings that day
 */
public record AlarmEntry(int rowid, String memo, int altimer, int weekOn, int year, int month, int day, int hour24,
        int minute, int second, int[] weekdays, int onoff) {
    public static final int ALARM = 1;
    public static final int TIMER = 2;
    /** The every-marker of the moment fields. */
    public static final int EVERY = 99;

    public AlarmEntry {
        if (weekdays.length != 7) {
            throw new IllegalArgumentException("seven weekday flags, not " + weekdays.length);
        }
        memo = memo == null ? "" : memo;
        weekdays = weekdays.clone();
    }

    @Override
    public int[] weekdays() {
        return weekdays.clone();
    }

    public boolean switchedOn() {
        return onoff == 1;
    }

    public boolean isTimer() {
        return altimer == TIMER;
    }

    /** Rings more than once: hourly, on weekdays, daily, monthly or annually (a timer never does). */
    public boolean repeats() {
        return !isTimer() && (hour24 == EVERY || weekOn == 1 || day == EVERY || month == EVERY || year == EVERY);
    }

    /** An alarm that rings once, at the moment its fields give. */
    public boolean isOneShot() {
        return altimer == ALARM && !repeats();
    }

    /** The one moment of a one-shot alarm or a running timer; empty for a repeating entry or invalid fields. */
    public Optional<LocalDateTime> ownMoment() {
        if (repeats() || year == 0) {
            return Optional.empty();
        }
        try {
            return Optional.of(LocalDateTime.of(year, month, day, hour24, minute, second));
        } catch (DateTimeException e) {
            return Optional.empty();
        }
    }

    /**
     * How far back its latest occurrence before a moment lies at most: one of its
     * periods and a little more (an annual 29 February comes back after up to eight years).
     */
    Duration longestGap() {
        if (hour24 == EVERY) {
            return Duration.ofHours(2);
        }
        if (weekOn == 1) {
            return Duration.ofDays(8);
        }
        if (day == EVERY) {
            return Duration.ofDays(2);
        }
        if (month == EVERY) {
            return Duration.ofDays(63);
        }
        return Duration.ofDays(8 * 366 + 1);
    }

    @Override
    public boolean equals(Object other) {
        return other instanceof AlarmEntry e && rowid == e.rowid && memo.equals(e.memo) && altimer == e.altimer
                && weekOn == e.weekOn && year == e.year && month == e.month && day == e.day && hour24 == e.hour24
                && minute == e.minute && second == e.second && Arrays.equals(weekdays, e.weekdays) && onoff == e.onoff;
    }

    @Override
    public int hashCode() {
        return 31 * rowid + Arrays.hashCode(weekdays);
    }

    @Override
    public String toString() {
        return "alarm " + rowid;
    }

    /** The layout the core's calendar takes. */
    int[] packed() {
        int[] packed = new int[15];
        packed[0] = altimer;
        packed[1] = weekOn;
        packed[2] = year;
        packed[3] = month;
        packed[4] = day;
        packed[5] = hour24;
        packed[6] = minute;
        packed[7] = second;
        System.arraycopy(weekdays, 0, packed, 8, 7);
        return packed;
    }
}
