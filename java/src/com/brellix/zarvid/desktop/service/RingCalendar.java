package com.brellix.zarvid.desktop.service;

import com.brellix.zarvid.zarvid;

import java.time.LocalDateTime;
import java.util.IdentityHashMap;
import java.util.Map;
import java.util.Optional;

/**
 * The core's calendar, asked through one native method, so that the service
 * arms an entry at the very moment the core announced for it.
 */
public final class RingCalendar {
    // While a re-arm or a check works through every entry at one reading of the clock, an entry is often asked
    // the same again right after (is the armed moment an occurrence, then which came last from it; the next one
    // after now, to check the saved moments and then to arm): its last answer is kept. By the entry's identity,
    // on the asking thread only. Only the very same moment: the core's answer for a moment outside its years is
    // no first ring after it, so an answer says nothing about the moments around it.
    private static final ThreadLocal<Map<AlarmEntry, Answer>> REMEMBERED = new ThreadLocal<>();

    static {
        zarvid.loadLibrary();
    }

    // next: the answer for after (null: never again).
    private record Answer(LocalDateTime after, LocalDateTime next) {
    }

    private RingCalendar() {
    }

    /**
     * Runs {@code work} with the answers for each entry remembered on this thread, until it returns (a
     * nested call adds nothing). Only for work at one reading of the zone: the answers depend on it.
     */
    static void remembering(Runnable work) {
        if (REMEMBERED.get() != null) {
            work.run();
            return;
        }
        REMEMBERED.set(new IdentityHashMap<>());
        try {
            work.run();
        } finally {
            REMEMBERED.remove();
        }
    }

    /** The first ring moment strictly after {@code after}; empty when the entry never rings again. */
    public static Optional<LocalDateTime> nextRingAfter(AlarmEntry entry, LocalDateTime after) {
        Map<AlarmEntry, Answer> remembered = REMEMBERED.get();
        if (remembered == null) {
            return ask(entry, after);
        }
        Answer known = remembered.get(entry);
        if (known != null && known.after().equals(after)) {
            return Optional.ofNullable(known.next());
        }
        Optional<LocalDateTime> next = ask(entry, after);
        remembered.put(entry, new Answer(after, next.orElse(null)));
        return next;
    }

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
