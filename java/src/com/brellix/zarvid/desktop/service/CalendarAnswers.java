package com.brellix.zarvid.desktop.service;

import java.time.LocalDateTime;
import java.util.IdentityHashMap;
import java.util.Map;
import java.util.Optional;
import java.util.function.BiFunction;

/**
 * The calendar's answers kept while a re-arm or a check works through every entry at one reading
 * of the clock. Apart from {@link RingCalendar}, so that a start with nothing to arm does not need
 * the core's library.
 */
final class CalendarAnswers {
    // An entry is often asked the same again right after (is the armed moment an occurrence, then which
    // came last from it; the next one after now, to check the saved moments and then to arm): its last
    // answer is kept. By the entry's identity, on the asking thread only. Only the very same moment: the
    // core's answer for a moment outside its years is no first ring after it, so an answer says nothing
    // about the moments around it.
    private static final ThreadLocal<Map<AlarmEntry, Answer>> REMEMBERED = new ThreadLocal<>();

    // next: the answer for after (null: never again).
    private record Answer(LocalDateTime after, LocalDateTime next) {
    }

    private CalendarAnswers() {
    }

    /**
     * Runs {@code work} with the answers for each entry kept on this thread, until it returns (a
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

    /** The kept answer when there is one, else what {@code ask} gives (kept while remembering). */
    static Optional<LocalDateTime> answer(AlarmEntry entry, LocalDateTime after,
            BiFunction<AlarmEntry, LocalDateTime, Optional<LocalDateTime>> ask) {
        Map<AlarmEntry, Answer> remembered = REMEMBERED.get();
        if (remembered == null) {
            return ask.apply(entry, after);
        }
        Answer known = remembered.get(entry);
        if (known != null && known.after().equals(after)) {
            return Optional.ofNullable(known.next());
        }
        Optional<LocalDateTime> next = ask.apply(entry, after);
        remembered.put(entry, new Answer(after, next.orElse(null)));
        return next;
    }
}
