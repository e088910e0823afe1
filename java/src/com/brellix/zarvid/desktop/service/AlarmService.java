package com.brellix.zarvid.desktop.service;

import com.brellix.zarvid.desktop.AppLog;

import java.lang.System.Logger.Level;
import java.sql.SQLException;
import java.time.Duration;
import java.time.Instant;
import java.time.LocalDateTime;
import java.time.ZoneId;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Optional;
import java.util.Set;
import java.util.TreeMap;
import java.util.concurrent.CountDownLatch;

/**
 * The alarm service's policy: what is armed for when, what rings, what was
 * missed, snoozes and the ringing state. Every decision reads the wall clock
 * and the zone anew (never a monotonic count from the arming moment), so a
 * clock that was set, a sleep, or a changed zone or daylight-saving time all
 * come out right at the next check. Armed moments are kept as local wall-clock
 * times: 07:00 stays 07:00 in whatever zone the machine is in when it comes.
 * What an entry is armed for always comes from its record in the database,
 * read when it is armed and again when it is due. A timer is the exception to
 * the local-time rule: it ends a length of real time after it was started, so
 * its end, stored as local fields, stands for the later of two moments when the
 * hour repeats (the core computes it as the local time of start + length; of
 * the two readings the later one never rings before that length is over).
 * Every occurrence that comes while the service is not running, and a ring
 * cut short by the program's end, rings at most 15 minutes late or is
 * notified, once.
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

    private static final Runnable NO_LISTENER = () -> { };
    private static final System.Logger LOG = AppLog.get("service");

    private final WallClock clock;
    private final AlarmDatabase database;
    private final ServiceState state;
    private final RingOutlet outlet;
    private final ServiceTexts texts;
    private volatile Runnable changed = NO_LISTENER;
    // Between expectStart() and the end of start(): the commands that came meanwhile, in their order.
    private List<Runnable> beforeStart;
    // The records as expectStart() read them, for the start to come; null: read them then.
    private Records readBeforeStart;
    // Open once no start is awaited any more.
    private CountDownLatch started = new CountDownLatch(0);

    private int activity;
    private int slot;
    // A ring of the service's own (as opposed to a state given on the command line): it times out.
    private AlarmEntry ringing;
    private Instant ringingSince;
    // Rings the last run's end cut short, still to be taken up (rung again or notified).
    private final Map<Integer, LocalDateTime> interrupted = new TreeMap<>();
    // Entries that are timers: their ends stand for real instants (see above).
    private final Set<Integer> timers = new HashSet<>();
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
     * screen does not wait for it): until it has finished, commands are kept
     * and applied right after it in their order, so that one sent before it (an
     * entry armed after a save) is neither undone by the state it loads nor
     * lost, and nothing is reported about what is armed. The records are read
     * here, on the caller's thread, before the core has filled its list: the
     * list switches off a one-shot whose moment has passed, and the start has
     * to see it as it was, still on, to ring or tell its missed occurrence.
     */
    public void expectStart() {
        synchronized (this) {
            if (beforeStart != null) {
                return;
            }
            beforeStart = new ArrayList<>();
            started = new CountDownLatch(1);
        }
        // Outside the lock: the GL thread asks for the activity state meanwhile.
        Records records = readRecords();
        synchronized (this) {
            if (beforeStart != null) {
                readBeforeStart = records;
            }
        }
    }

    /** Blocks while a start that was expected has not finished: what is armed is known afterwards. */
    public void awaitStart() throws InterruptedException {
        CountDownLatch latch;
        synchronized (this) {
            latch = started;
        }
        latch.await();
    }

    /**
     * Re-arms from the database: every switched-on entry at its next moment,
     * keeping an occurrence armed in an earlier run while it still belongs to
     * the record (one that came while the service was not running is late or
     * missed at the next check). An entry the state knows nothing of (a first
     * start, a lost or damaged state file) is armed at its latest occurrence
     * that has passed, if any, so that it too rings late or is notified, once.
     * Snoozes of records that still exist are kept, and a ring the program's end
     * cut short is taken up at the next check. Then the commands that came during
     * the start, if one was expected.
     */
    public void start() {
        Records records;
        synchronized (this) {
            records = readBeforeStart;
            readBeforeStart = null;
        }
        if (records == null) {
            records = readRecords();
        }
        List<AlarmEntry> entries = records.entries();
        Throwable unreadable = records.failure();
        synchronized (this) {
            try {
                state.load();
                if (entries != null) {
                    rearm(entries);
                } else {
                    // What was armed stays armed; the next check reads again.
                    LOG.log(Level.ERROR, "cannot read the alarms from " + database.file(), unreadable);
                }
            } finally {
                List<Runnable> waiting = beforeStart;
                beforeStart = null;
                started.countDown();
                if (waiting != null) {
                    for (Runnable command : waiting) {
                        command.run();
                    }
                }
            }
        }
        afterChange();
    }

    // What a read of every record gave: the entries, or why there are none.
    private record Records(List<AlarmEntry> entries, Throwable failure) {
    }

    // Read without the lock: the GL thread asks for the activity state meanwhile.
    private Records readRecords() {
        try {
            return new Records(database.readAll(), null);
        } catch (SQLException | RuntimeException | LinkageError e) {
            // Also a driver that is missing or broken: the start still ends, so that the
            // commands waiting for it are applied and the window's closing learns what is armed.
            return new Records(null, e);
        }
    }

    /**
     * After a failure of a check: the state as the file has it and the records as
     * the database has them, as at a start. A ring under way goes on.
     */
    public void recover() {
        start();
    }

    private void rearm(List<AlarmEntry> entries) {
        Map<Integer, AlarmEntry> byRowid = new HashMap<>();
        for (AlarmEntry entry : entries) {
            byRowid.put(entry.rowid(), entry);
        }
        LocalDateTime now = nowWall();
        StateCheck.discardImplausible(state, byRowid, now);
        state.armed.entrySet().removeIf(e -> !stillDue(byRowid.get(e.getKey()), e.getValue(), now));
        state.snoozed.keySet().removeIf(rowid -> !byRowid.containsKey(rowid));
        state.rung.keySet().retainAll(byRowid.keySet());
        state.ringing.keySet().retainAll(byRowid.keySet());
        interrupted.clear();
        if (ringing == null) {
            interrupted.putAll(state.ringing);
        }
        timers.clear();
        for (AlarmEntry entry : entries) {
            try {
                rearm(entry, now);
            } catch (RuntimeException e) {
                // One record the calendar cannot take must not keep the others from being armed.
                LOG.log(Level.ERROR, "cannot arm alarm " + entry.rowid(), e);
                state.armed.remove(entry.rowid());
            }
        }
        state.save();
    }

    private void rearm(AlarmEntry entry, LocalDateTime now) {
        if (entry.isTimer()) {
            timers.add(entry.rowid());
        }
        if (!isOn(entry)) {
            return;
        }
        LocalDateTime kept = state.armed.get(entry.rowid());
        if (kept != null && Occurrences.isOccurrence(entry, kept)) {
            return;
        }
        if (kept == null) {
            // Unknown to the state: its latest passed occurrence after the last one rung is due now.
            LocalDateTime lastRung = state.rung.get(entry.rowid());
            Optional<LocalDateTime> missed = Occurrences.latest(entry,
                    lastRung == null ? null : lastRung.plusSeconds(1), now);
            if (missed.isPresent()) {
                state.armed.put(entry.rowid(), missed.get());
                return;
            }
        }
        // Edited behind the service's back, or nothing passed: from now on.
        armAt(entry, now);
    }

    // An armed occurrence stays while its record is on, and also when the record is a one-shot whose
    // moment this is and has passed: the list switches such an alarm off as it fills, which may come
    // before the service has taken the occurrence.
    private boolean stillDue(AlarmEntry entry, LocalDateTime moment, LocalDateTime now) {
        if (isOn(entry)) {
            return true;
        }
        return entry != null && entry.isOneShot() && !moment.isAfter(now)
                && entry.ownMoment().map(moment::equals).orElse(false);
    }

    /** Code 1: arm the entry from its record (an edited entry replaces what it was armed for). */
    public void arm(int rowid) {
        command(() -> armNow(rowid));
    }

    /**
     * Code 0: the entry was switched off or deleted; nothing of it rings. Its
     * rowid may be given to a new entry later, which owes nothing to the old one.
     */
    public void disarm(int rowid) {
        command(() -> {
            state.armed.remove(rowid);
            state.snoozed.remove(rowid);
            state.rung.remove(rowid);
            interrupted.remove(rowid);
            if (ringing == null) {
                state.ringing.remove(rowid);
            }
            state.save();
        });
    }

    /** Codes 2 and 3: ring the entry again this many minutes from now. */
    public void snooze(int rowid, int minutes) {
        if (rowid <= 0) {
            return;
        }
        command(() -> {
            state.snoozed.put(rowid, nowWall().plusMinutes(minutes));
            state.save();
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
            LOG.log(Level.ERROR, "cannot read alarm " + rowid, e);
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
        int ended;
        synchronized (this) {
            ended = endRing();
        }
        if (ended != 0) {
            outlet.ringEnded(ended);
        }
        afterChange();
    }

    /** The service stops (the program ends): a ring under way ends with it, as when its window closes. */
    public void stop() {
        int ended;
        synchronized (this) {
            ended = ringing != null ? endRing() : 0;
        }
        if (ended != 0) {
            outlet.ringEnded(ended);
        }
    }

    // The rowid whose ring ended (0: none rang), with the state it leaves saved.
    private int endRing() {
        int ended = ringing != null ? ringing.rowid() : activity != 0 ? slot : 0;
        ringing = null;
        ringingSince = null;
        ringingSeen = false;
        activity = 0;
        slot = 0;
        if (!state.ringing.isEmpty()) {
            state.ringing.clear();
            state.save();
        }
        return ended;
    }

    public synchronized boolean anythingArmed() {
        return !state.armed.isEmpty() || !state.snoozed.isEmpty() || !interrupted.isEmpty();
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
        int unanswered = 0;
        boolean idle;
        synchronized (this) {
            Instant now = clock.now();
            // One reading of the zone for the whole check (it is read from the system each time).
            ZoneId zone = clock.zone();
            if (ringing != null && !now.isBefore(ringingSince.plus(UNANSWERED_LIMIT))) {
                AlarmEntry entry = ringing;
                unanswered = endRing();
                outlet.stopRinging();
                outlet.notice(texts.unansweredTitle(), texts.unanswered(entry));
            }
            if (ringing == null) {
                takeUpInterrupted(now, zone);
            }
            if (ringing == null) {
                ringDue(now, zone);
            }
            next = nextWake(zone);
            idle = next == null && interrupted.isEmpty();
        }
        if (unanswered != 0) {
            outlet.ringEnded(unanswered);
        }
        outlet.armedChanged(anythingArmed());
        if (idle) {
            outlet.idle();
        }
        return next;
    }

    // One due item: an armed occurrence or a snooze of the entry with that rowid.
    private record Due(int rowid, LocalDateTime moment, boolean snooze) {
    }

    // A ring the last run's end cut short rings again while it is at most RING_LATE_LIMIT past its
    // moment; later it is told as not answered. Once either way.
    private void takeUpInterrupted(Instant now, ZoneId zone) {
        while (!interrupted.isEmpty() && ringing == null) {
            Map.Entry<Integer, LocalDateTime> first = interrupted.entrySet().iterator().next();
            int rowid = first.getKey();
            LocalDateTime moment = first.getValue();
            Optional<AlarmEntry> read;
            try {
                read = database.read(rowid);
            } catch (SQLException e) {
                LOG.log(Level.ERROR, "cannot read alarm " + rowid, e);
                return;
            }
            interrupted.remove(rowid);
            state.ringing.remove(rowid);
            if (read.isPresent()) {
                if (isLate(rowid, moment, now, zone)) {
                    outlet.notice(texts.unansweredTitle(), texts.interrupted(read.get(), moment));
                } else {
                    startRing(read.get(), now, moment);
                }
            }
            state.save();
        }
    }

    // Earliest first; the first that may ring rings and the rest wait for the end of its ring.
    private void ringDue(Instant now, ZoneId zone) {
        List<Due> due = new ArrayList<>();
        for (Map.Entry<Integer, LocalDateTime> e : state.armed.entrySet()) {
            if (!instant(e.getKey(), e.getValue(), zone).isAfter(now)) {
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
        due.sort((a, b) -> a.moment().compareTo(b.moment()));
        boolean changedState = false;
        for (Due item : due) {
            if (ringing != null) {
                break;
            }
            Optional<AlarmEntry> read;
            try {
                read = database.read(item.rowid());
            } catch (SQLException e) {
                // Not lost: it stays due and is read again at the next check.
                LOG.log(Level.ERROR, "cannot read alarm " + item.rowid(), e);
                continue;
            }
            changedState = true;
            try {
                take(item, read.orElse(null), now, zone);
            } catch (RuntimeException e) {
                // One record the calendar cannot take must not keep the others from ringing.
                LOG.log(Level.ERROR, "cannot ring alarm " + item.rowid(), e);
                state.armed.remove(item.rowid());
                state.snoozed.remove(item.rowid());
            }
        }
        if (changedState) {
            state.save();
        }
    }

    private void take(Due item, AlarmEntry entry, Instant now, ZoneId zone) {
        if (item.snooze()) {
            state.snoozed.remove(item.rowid());
            if (entry == null) {
                return;
            }
            if (isLate(item.rowid(), item.moment(), now, zone)) {
                outlet.notice(texts.missedTitle(), texts.missed(entry, item.moment()));
            } else {
                startRing(entry, now, item.moment());
            }
            return;
        }
        LocalDateTime wallNow = nowWall();
        if (!stillDue(entry, item.moment(), wallNow)) {
            state.armed.remove(item.rowid());
            return;
        }
        if (!Occurrences.isOccurrence(entry, item.moment())) {
            // Edited without being armed again: its new moment counts, the old one never rings.
            armAt(entry, wallNow);
            return;
        }
        // Of the occurrences that passed since, the latest one rings or is told: one notice, not one per day.
        LocalDateTime moment = Occurrences.latest(entry, item.moment(), wallNow).orElse(item.moment());
        state.rung.put(entry.rowid(), moment);
        // A repeating entry moves on from now, not from the missed moment.
        armAt(entry, wallNow);
        if (isLate(entry.rowid(), moment, now, zone)) {
            outlet.notice(texts.missedTitle(), texts.missed(entry, moment));
        } else {
            startRing(entry, now, moment);
        }
    }

    private boolean isLate(int rowid, LocalDateTime moment, Instant now, ZoneId zone) {
        return Duration.between(instant(rowid, moment, zone), now).compareTo(RING_LATE_LIMIT) > 0;
    }

    private void startRing(AlarmEntry entry, Instant now, LocalDateTime moment) {
        ringing = entry;
        ringingSince = now;
        ringingSeen = false;
        activity = 1;
        slot = entry.rowid();
        state.ringing.clear();
        state.ringing.put(entry.rowid(), moment);
        state.save();
        outlet.ring(entry.rowid(), texts.rings(entry));
    }

    private Instant nextWake(ZoneId zone) {
        Instant next = null;
        if (ringing != null) {
            next = ringingSince.plus(UNANSWERED_LIMIT);
        }
        for (Map.Entry<Integer, LocalDateTime> e : state.armed.entrySet()) {
            next = earliest(next, instant(e.getKey(), e.getValue(), zone));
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
    // (not even when the clock was set back past it). A last ring later than the next occurrence
    // from now came from a clock that ran fast: it counts for nothing, or it would silence the entry.
    private void armAt(AlarmEntry entry, LocalDateTime now) {
        if (entry.isTimer()) {
            timers.add(entry.rowid());
        } else {
            timers.remove(entry.rowid());
        }
        LocalDateTime from = now;
        LocalDateTime lastRung = state.rung.get(entry.rowid());
        if (lastRung != null && lastRung.isAfter(from)) {
            if (lastRung.isAfter(Occurrences.latestPlausible(entry, now))) {
                LOG.log(Level.WARNING, "alarm " + entry.rowid() + " last rang at " + lastRung
                        + ", later than it can have: the clock ran fast; ignored");
                state.rung.remove(entry.rowid());
            } else {
                from = lastRung;
            }
        }
        Optional<LocalDateTime> next = RingCalendar.nextRingAfter(entry, from);
        if (next.isPresent()) {
            state.armed.put(entry.rowid(), next.get());
        } else {
            state.armed.remove(entry.rowid());
        }
    }

    private static boolean isOn(AlarmEntry entry) {
        return entry != null && entry.switchedOn();
    }

    private LocalDateTime nowWall() {
        return LocalDateTime.ofInstant(clock.now(), clock.zone()).withNano(0);
    }

    // In a daylight-saving gap the moment moves forward by the gap, as the zone's rules say;
    // in an hour that repeats, a timer's end is the later reading (see the class comment).
    private Instant instant(int rowid, LocalDateTime moment, ZoneId zone) {
        if (timers.contains(rowid)) {
            return moment.atZone(zone).withLaterOffsetAtOverlap().toInstant();
        }
        return instant(moment, zone);
    }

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
