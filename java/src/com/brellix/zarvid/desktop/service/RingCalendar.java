package com.brellix.zarvid.desktop.service;

import com.brellix.zarvid.zarvid;

import java.time.LocalDateTime;
import java.util.Optional;

/**
 * The core's calendar, asked through one native method, so that the service
 * arms an entry at the very moment the core announced for it.
 */
public final class RingCalendar {
    static {
        zarvid.loadLibrary();
    }

    private RingCalendar() {
    }

    /** The first ring moment strictly after {@code after}; empty when the entry never rings again. */
    public static Optional<LocalDateTime> nextRingAfter(AlarmEntry entry, LocalDateTime after) {
        return CalendarAnswers.answer(entry, after, RingCalendar::ask);
    }

    // The core's own answer.
    private static Optional<LocalDateTime> ask(AlarmEntry entry, LocalDateTime after) {
        int[] moment = {after.getYear(), after.getMonthValue(), after.getDayOfMonth(), after.getHour(),
            after.getMinute(), after.getSecond()};
        int[] next = nextRingAfter(entry.packed(), moment);
        if (next == null) {
            return Optional.empty();
        }
        return Optional.of(LocalDateTime.of(next[0], next[1], next[2], next[3], next[4], next[5]));
    }

    /**
     * entry: altimer, weekOn, year, month, day, hour24, minute, second, then the
     * seven weekday flags from Sunday; after: year, month, day, hour, minute,
     * second. Returns the moment in the same six fields, or null.
     */
    private static native int[] nextRingAfter(int[] entry, int[] after);
}
