package com.brellix.zarvid.desktop.service;

import com.brellix.zarvid.desktop.Notice;

import java.time.Duration;
import java.time.LocalDateTime;
import java.util.ArrayList;
import java.util.List;
import java.util.function.Consumer;

/**
 * The desktop notices of the alarm service: which are shown for a ring, a snooze, a
 * missed or unanswered ring and a coming repeat, their texts and their answers. An
 * answer goes back to the service's own ways ({@link Answers}), so that it does what
 * the ringing screen's gesture does. One key per entry and kind: a later notice of
 * the same kind replaces the one before, and the service withdraws what no longer holds.
 */
final class ServiceNotices {
    static final String SNOOZE_SHORT = "snooze-short";
    static final String SNOOZE_LONG = "snooze-long";
    static final String DISMISS = "dismiss";
    static final String SKIP = "skip";
    /** A ring missed by at most this much may still be snoozed from its notice. */
    static final Duration SNOOZE_MISSED_LIMIT = Duration.ofHours(1);
    /** Up to this many rings missed at one check are told one by one; more are told in one notice. */
    static final int MOST_MISSED_SINGLY = 3;

    /** What the answers on the notices do: the service's own ways, called on the notifier's thread. */
    interface Answers {
        /** As the ringing screen's gesture: snoozed this many minutes (0: dismissed), the ring over. */
        void answerRing(int rowid, int snoozeMinutes);

        void snooze(int rowid, int minutes);

        void cancelSnooze(int rowid);

        void skipNext(int rowid);
    }

    private final RingOutlet outlet;
    private final ServiceTexts texts;
    private final Answers answers;
    // While a check takes what is due: the missed rings, told together at its end; null: told at once.
    private List<MissedRing> gathered;

    private record MissedRing(AlarmEntry entry, LocalDateTime due) {
    }

    ServiceNotices(RingOutlet outlet, ServiceTexts texts, Answers answers) {
        this.outlet = outlet;
        this.texts = texts;
        this.answers = answers;
    }

    static String ringKey(int rowid) {
        return "ring." + rowid;
    }

    static String snoozeKey(int rowid) {
        return "snooze." + rowid;
    }

    static String missedKey(int rowid) {
        return "missed." + rowid;
    }

    /** The one notice of many rings missed at once, told at that moment. */
    static String manyMissedKey(LocalDateTime now) {
        return "missed.many." + now;
    }

    static String upcomingKey(int rowid) {
        return "upcoming." + rowid;
    }

    /**
     * Critical and resident: it stays over the lock screen until the ring is answered or over.
     * unheard: no sound device plays it, which the notice says, so that nobody relies on it.
     */
    void ringing(AlarmEntry entry, LocalDateTime moment, boolean unheard) {
        int rowid = entry.rowid();
        outlet.withdraw(snoozeKey(rowid));
        outlet.withdraw(upcomingKey(rowid));
        String body = unheard ? texts.time(moment) + "\n" + texts.noSound() : texts.time(moment);
        List<Notice.Action> actions = List.of(
                new Notice.Action(SNOOZE_SHORT, texts.snoozeAction(AlarmService.SNOOZE_SHORT_MINUTES)),
                new Notice.Action(SNOOZE_LONG, texts.snoozeAction(AlarmService.SNOOZE_LONG_MINUTES)),
                new Notice.Action(DISMISS, texts.dismissAction()));
        outlet.notice(new Notice(ringKey(rowid), texts.rings(entry), body, actions, true, true), id -> {
            switch (id) {
                case SNOOZE_SHORT -> answers.answerRing(rowid, AlarmService.SNOOZE_SHORT_MINUTES);
                case SNOOZE_LONG -> answers.answerRing(rowid, AlarmService.SNOOZE_LONG_MINUTES);
                case DISMISS -> answers.answerRing(rowid, 0);
                default -> { }
            }
        });
    }

    void ringEnded(int rowid) {
        outlet.withdraw(ringKey(rowid));
    }

    /** Its "Dismiss" takes the snooze back. ofRing: the ring's own notice turns into it. */
    void snoozed(int rowid, String name, LocalDateTime until, boolean ofRing) {
        Notice notice = new Notice(snoozeKey(rowid), name, texts.snoozed(until),
                List.of(new Notice.Action(DISMISS, texts.dismissAction())), false, false);
        Consumer<String> onAction = id -> {
            if (DISMISS.equals(id)) {
                answers.cancelSnooze(rowid);
            }
        };
        if (ofRing) {
            outlet.replace(ringKey(rowid), notice, onAction);
        } else {
            outlet.notice(notice, onAction);
        }
    }

    void snoozeOver(int rowid) {
        outlet.withdraw(snoozeKey(rowid));
    }

    /** An occurrence that was not rung: told with the time it was due, and snoozed from here while still recent. */
    void missed(AlarmEntry entry, LocalDateTime due, LocalDateTime now) {
        if (gathered != null) {
            gathered.add(new MissedRing(entry, due));
            return;
        }
        told(entry, texts.missedTitle(), texts.missed(entry, due), due, now);
    }

    /**
     * From now until {@link #tellGathered}, missed rings are kept: a start after the machine was off
     * may find thousands, and one notice each would bury the desktop (and cost a process or a bus
     * call apiece).
     */
    void gatherMissed() {
        gathered = new ArrayList<>();
    }

    /** The missed rings kept since {@link #gatherMissed}: each on its own when few, else one naming the first. */
    void tellGathered(LocalDateTime now) {
        List<MissedRing> missed = gathered;
        gathered = null;
        if (missed == null || missed.isEmpty()) {
            return;
        }
        if (missed.size() <= MOST_MISSED_SINGLY) {
            for (MissedRing ring : missed) {
                missed(ring.entry(), ring.due(), now);
            }
            return;
        }
        List<String> named = new ArrayList<>();
        for (MissedRing ring : missed.subList(0, MOST_MISSED_SINGLY)) {
            named.add(texts.missedLine(ring.entry(), ring.due()));
        }
        String body = texts.manyMissed(named, missed.size() - named.size());
        outlet.notice(new Notice(manyMissedKey(now), texts.manyMissedTitle(missed.size()), body, List.of(), false,
                false), null);
    }

    void unanswered(AlarmEntry entry, LocalDateTime due, LocalDateTime now) {
        told(entry, texts.unansweredTitle(), texts.unanswered(entry, due), due, now);
    }

    /** A ring the program's end cut short, not taken up again in time. */
    void interrupted(AlarmEntry entry, LocalDateTime due, LocalDateTime now) {
        told(entry, texts.unansweredTitle(), texts.interrupted(entry, due), due, now);
    }

    private void told(AlarmEntry entry, String title, String body, LocalDateTime due, LocalDateTime now) {
        int rowid = entry.rowid();
        boolean recent = !due.plus(SNOOZE_MISSED_LIMIT).isBefore(now);
        List<Notice.Action> actions = recent
                ? List.of(new Notice.Action(SNOOZE_LONG, texts.snoozeAction(AlarmService.SNOOZE_LONG_MINUTES)))
                : List.of();
        outlet.notice(new Notice(missedKey(rowid), title, body, actions, false, false), id -> {
            if (SNOOZE_LONG.equals(id)) {
                answers.snooze(rowid, AlarmService.SNOOZE_LONG_MINUTES);
            }
        });
    }

    /** A while before a repeating alarm rings: the chance to skip this one occurrence. */
    void upcoming(AlarmEntry entry, LocalDateTime moment) {
        int rowid = entry.rowid();
        Notice notice = new Notice(upcomingKey(rowid), texts.upcomingTitle(), texts.upcoming(entry, moment),
                List.of(new Notice.Action(SKIP, texts.skipAction())), false, false);
        outlet.notice(notice, id -> {
            if (SKIP.equals(id)) {
                answers.skipNext(rowid);
            }
        });
    }

    /** The answer to "Skip this time", in the place of the notice that offered it. */
    void skipped(AlarmEntry entry, String answer) {
        outlet.notice(new Notice(upcomingKey(entry.rowid()), texts.name(entry), answer, List.of(), false, false),
                null);
    }

    void upcomingOver(int rowid) {
        outlet.withdraw(upcomingKey(rowid));
    }

    /** The entry was switched off, edited or deleted: what its notices offered no longer holds. */
    void forget(int rowid) {
        outlet.withdraw(snoozeKey(rowid));
        outlet.withdraw(upcomingKey(rowid));
        outlet.withdraw(missedKey(rowid));
    }
}
