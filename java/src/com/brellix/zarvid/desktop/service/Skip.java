package com.brellix.zarvid.desktop.service;

import java.time.LocalDateTime;

/**
 * What skipping the next ring of an entry came to: done, done before, or why not; the entry
 * when there is one, and the ring that comes instead.
 */
public record Skip(Skip.Outcome outcome, AlarmEntry entry, LocalDateTime next, LocalDateTime now) {
    public enum Outcome { SKIPPED, ALREADY, UNKNOWN, UNREADABLE, NOT_REPEATING, OFF, NEVER_AGAIN }

    /** The person's answer, in the service's language. */
    public String answer(ServiceTexts texts) {
        int rowid = entry == null ? 0 : entry.rowid();
        return switch (outcome) {
            case SKIPPED, ALREADY -> texts.skipped(next, now, outcome == Outcome.ALREADY);
            case NOT_REPEATING -> texts.notRepeating(rowid);
            case OFF -> texts.switchedOff(rowid);
            case NEVER_AGAIN -> texts.neverAgain(rowid);
            case UNKNOWN -> texts.noSuchEntry(rowid);
            case UNREADABLE -> texts.unreadable();
        };
    }

    public boolean done() {
        return outcome == Outcome.SKIPPED || outcome == Outcome.ALREADY;
    }
}
