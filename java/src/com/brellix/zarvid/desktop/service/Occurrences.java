package com.brellix.zarvid.desktop.service;

import java.time.LocalDateTime;
import java.util.Optional;

/** Which occurrences of an entry came before a moment, by the core's calendar. */
final class Occurrences {
    // A bound on the calendar's steps, far above what the longest gap allows for.
    private static final int MOST_STEPS = 1000;

    private Occurrences() {
    }

    /** True when the calendar rings the entry at exactly this moment. */
    static boolean isOccurrence(AlarmEntry entry, LocalDateTime moment) {
        return RingCalendar.nextRingAfter(entry, moment.minusSeconds(1)).map(moment::equals).orElse(false);
    }

    /**
     * The latest occurrence that is not after {@code now} and not before {@code notBefore}
     * (null: any); empty when there is none. A repeating entry is looked for one of its
     * longest gaps back: what came before is older than a later occurrence that also passed.
     */
    static Optional<LocalDateTime> latest(AlarmEntry entry, LocalDateTime notBefore, LocalDateTime now) {
        if (!entry.repeats()) {
            return entry.ownMoment().filter(moment -> !moment.isAfter(now))
                    .filter(moment -> notBefore == null || !moment.isBefore(notBefore))
                    .filter(moment -> isOccurrence(entry, moment));
        }
        LocalDateTime from = now.minus(entry.longestGap());
        if (notBefore != null && notBefore.minusSeconds(1).isAfter(from)) {
            from = notBefore.minusSeconds(1);
        }
        // Nearly always the latest lies in the nearer half of the window, found in fewer steps (a start
        // asks this of every entry); the latest found there is the latest of the whole window.
        LocalDateTime nearer = now.minus(entry.longestGap().dividedBy(2));
        if (nearer.isAfter(from)) {
            Optional<LocalDateTime> near = walk(entry, nearer, now);
            if (near.isPresent()) {
                return near;
            }
        }
        return walk(entry, from, now);
    }

    // The last occurrence in (from, now], stepping forward from `from`.
    private static Optional<LocalDateTime> walk(AlarmEntry entry, LocalDateTime from, LocalDateTime now) {
        LocalDateTime last = null;
        for (int step = 0; step < MOST_STEPS; ++step) {
            Optional<LocalDateTime> next = RingCalendar.nextRingAfter(entry, from);
            if (next.isEmpty() || next.get().isAfter(now) || !next.get().isAfter(from)) {
                break;
            }
            last = next.get();
            from = last;
        }
        return Optional.ofNullable(last);
    }

    /**
     * The latest moment a saved moment of this entry can sensibly hold: its next
     * occurrence after now for a repeating entry (a clock set back by less than
     * a period), its own moment for a one-shot or a timer. Later ones come from a
     * clock that ran fast, or from a damaged file.
     */
    static LocalDateTime latestPlausible(AlarmEntry entry, LocalDateTime now) {
        if (entry.repeats()) {
            return RingCalendar.nextRingAfter(entry, now).orElse(now);
        }
        return entry.ownMoment().orElse(now);
    }
}
