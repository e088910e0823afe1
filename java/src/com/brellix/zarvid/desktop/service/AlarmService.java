package com.brellix.zarvid.desktop.service;

import java.sql.SQLException;
import java.time.Duration;
import java.time.Instant;
import java.time.LocalDateTime;
import java.time.ZoneId;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.Optional;

/**
 * The alarm service's policy: what is armed for when, what rings, what was
 * missed, snoozes and the ringing state. Every decision reads the wall clock
 * and the zone anew (never a monotonic count from the arming moment), so a
 * clock that was set, a sleep, or a changed zone or daylight-saving time all
 * come out right at the next check. Armed moments are kept as local wall-clock
 * times: 07:00 stays 07:00 in whatever zone the machine is in when it comes.
 * What an entry is armed for always comes from its record in the database,
 * read when it is armed and again when it is due.
 *
 * Thread-safe: the Java part calls it on the GL thread, the scheduler on its own.
 */
public final class AlarmService {
    /** A ring this late (the machine was off or asleep, the clock jumped) still rings. */
    public static final Duration RING_LATE_LIMIT = Duration.ofMinutes(15);
    /** A ring nobody answers stops after this. */
    public static final Duration UNANSWERED_LIMIT = Duration.ofMinutes(10);
    public static final int SNOOZE_SHORT_MINUTES = 5;
    public static final int SNOOZE_LONG_MINUTES = 10;

    private static final Runnable NO_LISTENER = new Runnable() {
        @Override
        public void run() {
        }
    };

    private final WallClock clock;
    private final AlarmDatabase database;
    private final ServiceState state;
    private final RingOutlet outlet;
    private final ServiceTexts texts;
    private volatile Runnable changed = NO_LISTENER;
    // Between expectStart() and the end of start(): the commands that came meanwhile, in their order.
    private List<Runnable> beforeStart;

    private int activity;
    private int slot;
    // A ring of the service's own (as opposed to a state given on the command line): it times out.
    private AlarmEntry ringing;
    private Instant ringingSince;
    // The ringing screen has come up for the current ring (code 7).
    private boolean ringingSeen;

    public AlarmService(WallClock clock, AlarmDatabase database, ServiceState state, RingOutlet outlet,
            ServiceTexts texts) {
        this.clock = clock;
        this.database = database;
        this.state = state;
        this.outlet = outlet;
        this.texts = texts;
    }

    /** Called after every change that may move the next wake-up. */
    public void setChangeListener(Runnable listener) {
        changed = listener != null ? listener : NO_LISTENER;
    }

    /**
     * The start is to come on another thread (the desktop program's first
     * screen does not wait for the records): until it has finished, commands
     * are kept and applied right after it in their order, so that one sent
     * before it (an entry armed after a save) is neither undone by the state
     * it loads nor lost, and nothing is reported about what is armed.
     */
    public synchronized void expectStart() {
        if (beforeStart == null) {
            beforeStart = new ArrayList<>();
        }
    }

    /** Blocks while a start that was expected has not finished: what is armed is known afterwards. */
    public synchronized void awaitStart() throws InterruptedException {
        while (beforeStart != null) {
            wait();
        }
    }

    /**
     * Re-arms from the database: every switched-on entry at its next moment,
     * keeping an occurrence armed in an earlier run while it still belongs to
     * the record (one that came while the service was not running is late or
     * missed at the next check). An entry the state knows nothing of is armed
     * at its next moment from now. Snoozes of records that still exist are kept.
     * Then the commands that came during the start, if one was expected.
     */
    public void start() {
        // Read without the lock: the GL thread asks for the activity state meanwhile.
        List<AlarmEntry> entries;
        Throwable unreadable = null;
        try {
            entries = database.readAll();
        } catch (SQLException | RuntimeException | LinkageError e) {
            // Also a driver that is missing or broken: the start still ends, so that the
            // commands waiting for it are applied and the window's closing learns what is armed.
            entries = null;
            unreadable = e;
        }
        synchronized (this) {
            try {
                state.load();
                if (entries != null) {
                    rearm(entries);
                } else {
                    // What was armed stays armed; the next check reads again.
                    System.err.println("zarvid: cannot read the alarms from " + database.file() + ": " + unreadable);
                }
            } finally {
                List<Runnable> waiting = beforeStart;
                beforeStart = null;
                notifyAll();
                if (waiting != null) {
                    for (Runnable command : waiting) {
                        command.run();
                    }
                }
            }
        }
        afterChange();
    }

    private void rearm(List<AlarmEntry> entries) {
        Map<Integer, AlarmEntry> byRowid = new HashMap<>();
        for (AlarmEntry entry : entries) {
            byRowid.put(entry.rowid, entry);
        }
        state.armed.keySet().removeIf(rowid -> !isOn(byRowid.get(rowid)));
        state.snoozed.keySet().removeIf(rowid -> !byRowid.containsKey(rowid));
        state.rung.keySet().retainAll(byRowid.keySet());
        LocalDateTime now = nowWall();
        for (AlarmEntry entry : entries) {
            if (!isOn(entry)) {
                continue;
            }
            LocalDateTime kept = state.armed.get(entry.rowid);
            if (kept != null && isOccurrence(entry, kept)) {
                continue;
            }
            // Never armed by this service (a first start, a lost state): from now on. What came
            // before was never promised to ring here, and a pinned test run stays reproducible.
            armAt(entry, now);
        }
        state.save();
    }

    /** Code 1: arm the entry from its record (an edited entry replaces what it was armed for). */
    public void arm(int rowid) {
        command(new Runnable() {
            @Override
            public void run() {
                armNow(rowid);
            }
        });
    }

    /**
     * Code 0: the entry was switched off or deleted; nothing of it rings. Its
     * rowid may be given to a new entry later, which owes nothing to the old one.
     */
    public void disarm(int rowid) {
        command(new Runnable() {
            @Override
            public void run() {
                state.armed.remove(rowid);
                state.snoozed.remove(rowid);
                state.rung.remove(rowid);
                state.save();
            }
        });
    }

    /** Codes 2 and 3: ring the entry again this many minutes from now. */
    public void snooze(int rowid, int minutes) {
        if (rowid <= 0) {
            return;
        }
        command(new Runnable() {
            @Override
            public void run() {
                state.snoozed.put(rowid, nowWall().plusMinutes(minutes));
                state.save();
            }
        });
    }

    // Applied now, or right after a start that is under way.
    private void command(Runnable change) {
        synchronized (this) {
            if (beforeStart != null) {
                beforeStart.add(change);
                return;
            }
            change.run();
        }
        afterChange();
    }

    private void armNow(int rowid) {
        Optional<AlarmEntry> entry;
        try {
            entry = database.read(rowid);
        } catch (SQLException e) {
            System.err.println("zarvid: cannot read alarm " + rowid + ": " + e.getMessage());
            return;
        }
        state.snoozed.remove(rowid);
        if (entry.isPresent() && isOn(entry.get())) {
            armAt(entry.get(), nowWall());
        } else {
            state.armed.remove(rowid);
        }
        state.save();
    }

    /** The state the command line asks for, for this run only; it ends with the window like a ring. */
    public synchronized void showState(int newActivity, int newSlot) {
        activity = newActivity;
        slot = newSlot;
    }

    public synchronized int activity() {
        return activity;
    }

    public synchronized int slot() {
        return slot;
    }

    public synchronized boolean isRinging() {
        return ringing != null;
    }

    /** Code 7: the ringing screen is up; from now on closing the window ends the ring. */
    public synchronized void ringingScreenShown() {
        ringingSeen = true;
    }

    /** A ring whose screen has not come up yet: a window closed before it does not end it. */
    public synchronized boolean isRingingUnseen() {
        return ringing != null && !ringingSeen;
    }

    /** The window closed: a ring is over (dismissed, snoozed or closed), nothing rings any more. */
    public void ringingEnded() {
        synchronized (this) {
            ringing = null;
            ringingSince = null;
            ringingSeen = false;
            activity = 0;
            slot = 0;
        }
        afterChange();
    }

    public synchronized boolean anythingArmed() {
        return !state.armed.isEmpty() || !state.snoozed.isEmpty();
    }

    /** The moment each entry is armed for (tests and the log). */
    public synchronized Map<Integer, LocalDateTime> armed() {
        return new HashMap<>(state.armed);
    }

    public synchronized Map<Integer, LocalDateTime> snoozed() {
        return new HashMap<>(state.snoozed);
    }

    /**
     * Acts on what is due at the wall clock's now, and returns when to look
     * again: the earliest armed, snoozed or time-out instant in the zone as it
     * is now; null when nothing is armed and nothing rings.
     */
    public Instant check() {
        Instant next;
        synchronized (this) {
            Instant now = clock.now();
            // One reading of the zone for the whole check (it is read from the system each time).
            ZoneId zone = clock.zone();
            if (ringing != null && !now.isBefore(ringingSince.plus(UNANSWERED_LIMIT))) {
                AlarmEntry unanswered = ringing;
                ringing = null;
                ringingSince = null;
                ringingSeen = false;
                activity = 0;
                slot = 0;
                outlet.stopRinging();
                outlet.notice(texts.unansweredTitle(), texts.unanswered(unanswered));
            }
            if (ringing == null) {
                ringDue(now, zone);
            }
            next = nextWake(zone);
        }
        outlet.armedChanged(anythingArmed());
        return next;
    }

    // One due item: an armed occurrence or a snooze of the entry with that rowid.
    private static final class Due {
        final int rowid;
        final LocalDateTime moment;
        final boolean snooze;

        Due(int rowid, LocalDateTime moment, boolean snooze) {
            this.rowid = rowid;
            this.moment = moment;
            this.snooze = snooze;
        }
    }

    // Earliest first; the first that may ring rings and the rest wait for the end of its ring.
    private void ringDue(Instant now, ZoneId zone) {
        List<Due> due = new ArrayList<>();
        for (Map.Entry<Integer, LocalDateTime> e : state.armed.entrySet()) {
            if (!instant(e.getValue(), zone).isAfter(now)) {
                due.add(new Due(e.getKey(), e.getValue(), false));
            }
        }
        for (Map.Entry<Integer, LocalDateTime> e : state.snoozed.entrySet()) {
            if (!instant(e.getValue(), zone).isAfter(now)) {
                due.add(new Due(e.getKey(), e.getValue(), true));
            }
        }
        if (due.isEmpty()) {
            return;
        }
        due.sort((a, b) -> a.moment.compareTo(b.moment));
        boolean changedState = false;
        for (Due item : due) {
            if (ringing != null) {
                break;
            }
            Optional<AlarmEntry> read;
            try {
                read = database.read(item.rowid);
            } catch (SQLException e) {
                // Not lost: it stays due and is read again at the next check.
                System.err.println("zarvid: cannot read alarm " + item.rowid + ": " + e.getMessage());
                continue;
            }
            changedState = true;
            boolean late = Duration.between(instant(item.moment, zone), now).compareTo(RING_LATE_LIMIT) > 0;
            if (item.snooze) {
                state.snoozed.remove(item.rowid);
                if (read.isEmpty()) {
                    continue;
                }
                if (late) {
                    outlet.notice(texts.missedTitle(), texts.missed(read.get(), item.moment));
                } else {
                    startRing(read.get(), now);
                }
                continue;
            }
            AlarmEntry entry = read.orElse(null);
            if (!isOn(entry)) {
                state.armed.remove(item.rowid);
                continue;
            }
            if (!isOccurrence(entry, item.moment)) {
                // Edited without being armed again: its new moment counts, the old one never rings.
                armAt(entry, nowWall());
                continue;
            }
            state.rung.put(entry.rowid, item.moment);
            // A repeating entry moves on from now, not from the missed moment: one notice, not one per day.
            armAt(entry, nowWall());
            if (late) {
                outlet.notice(texts.missedTitle(), texts.missed(entry, item.moment));
            } else {
                startRing(entry, now);
            }
        }
        if (changedState) {
            state.save();
        }
    }

    private void startRing(AlarmEntry entry, Instant now) {
        ringing = entry;
        ringingSince = now;
        ringingSeen = false;
        activity = 1;
        slot = entry.rowid;
        outlet.ring(entry.rowid, texts.rings(entry));
    }

    private Instant nextWake(ZoneId zone) {
        Instant next = null;
        if (ringing != null) {
            next = ringingSince.plus(UNANSWERED_LIMIT);
        }
        for (LocalDateTime moment : state.armed.values()) {
            next = earliest(next, instant(moment, zone));
        }
        for (LocalDateTime moment : state.snoozed.values()) {
            next = earliest(next, instant(moment, zone));
        }
        return next;
    }

    private static Instant earliest(Instant a, Instant b) {
        return a == null || b.isBefore(a) ? b : a;
    }

    // The next occurrence after now and after the last one rung, so no occurrence rings twice
    // (not even when the clock was set back past it).
    private void armAt(AlarmEntry entry, LocalDateTime now) {
        LocalDateTime from = now;
        LocalDateTime lastRung = state.rung.get(entry.rowid);
        if (lastRung != null && lastRung.isAfter(from)) {
            from = lastRung;
        }
        Optional<LocalDateTime> next = RingCalendar.nextRingAfter(entry, from);
        if (next.isPresent()) {
            state.armed.put(entry.rowid, next.get());
        } else {
            state.armed.remove(entry.rowid);
        }
    }

    private static boolean isOccurrence(AlarmEntry entry, LocalDateTime moment) {
        return RingCalendar.nextRingAfter(entry, moment.minusSeconds(1)).map(moment::equals).orElse(false);
    }

    private static boolean isOn(AlarmEntry entry) {
        return entry != null && entry.switchedOn();
    }

    private LocalDateTime nowWall() {
        return LocalDateTime.ofInstant(clock.now(), clock.zone()).withNano(0);
    }

    // In a daylight-saving gap the moment moves forward by the gap, as the zone's rules say.
    private static Instant instant(LocalDateTime moment, ZoneId zone) {
        return moment.atZone(zone).toInstant();
    }

    private void afterChange() {
        boolean armed;
        synchronized (this) {
            // The start reports once it has finished: until then nothing is known of what is armed.
            if (beforeStart != null) {
                return;
            }
            armed = anythingArmed();
        }
        outlet.armedChanged(armed);
        changed.run();
    }
}
