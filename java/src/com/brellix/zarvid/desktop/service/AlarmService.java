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
 * notified, once. An occurrence the person skipped never rings: the entry is
 * armed for the one after it, until the entry is switched off, edited or deleted.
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
    /** A repeating alarm is announced this long before it rings, with the offer to skip it. */
    public static final Duration UPCOMING_LEAD = Duration.ofHours(1);

    // More due items than this at one check are read in one pass over the records, not one query each.
    private static final int MOST_READ_SINGLY = 16;
    private static final Runnable NO_LISTENER = () -> { };
    private static final System.Logger LOG = AppLog.get("service");

    private final WallClock clock;
    private final AlarmDatabase database;
    private final ServiceState state;
    private final RingOutlet outlet;
    private final ServiceTexts texts;
    private final ServiceNotices notices;
    private volatile Runnable changed = NO_LISTENER;
    // Guards the three fields below and nothing else: a command or question that comes while the start
    // re-arms every entry under the service's lock must not wait for it (the first screen asks on the GL thread).
    private final Object startLock = new Object();
    // Between expectStart() and the end of start(): the commands that came meanwhile, in their order.
    private List<Runnable> beforeStart;
    // The records as expectStart() read them, for the start to come; null: read them then.
    private Records readBeforeStart;
    // Open once no start is awaited any more.
    private CountDownLatch started = new CountDownLatch(0);

    // What the core shows: written under the service's lock, read without it. The start does not
    // change it (only a check rings), so the first screen has its answer before the re-arm is over.
    private volatile Showing showing = new Showing(0, 0);
    // A ring of the service's own (as opposed to a state given on the command line): it times out.
    private AlarmEntry ringing;
    private Instant ringingSince;
    private LocalDateTime ringingMoment;
    // Rings the last run's end cut short, still to be taken up (rung again or notified).
    private final Map<Integer, LocalDateTime> interrupted = new TreeMap<>();
    // Entries that are timers: their ends stand for real instants (see above).
    private final Set<Integer> timers = new HashSet<>();
    // The ringing screen has come up for the current ring (code 7); set without the lock, as above.
    private volatile boolean ringingSeen;
    // When each armed moment was armed (this run's wall clock): a moment armed less than
    // UPCOMING_LEAD ahead is not announced. Kept from an earlier run, it counts from this start.
    private final Map<Integer, LocalDateTime> armedSince = new HashMap<>();
    // The moment each entry was last announced for, so that it is announced once.
    private final Map<Integer, LocalDateTime> announced = new HashMap<>();

    public AlarmService(WallClock clock, AlarmDatabase database, ServiceState state, RingOutlet outlet,
            ServiceTexts texts) {
        this.clock = clock;
        this.database = database;
        this.state = state;
        this.outlet = outlet;
        this.texts = texts;
        notices = new ServiceNotices(outlet, texts, new ServiceNotices.Answers() {
            @Override
            public void answerRing(int rowid, int snoozeMinutes) {
                answer(rowid, snoozeMinutes);
            }

            @Override
            public void snooze(int rowid, int minutes) {
                AlarmService.this.snooze(rowid, minutes);
            }

            @Override
            public void cancelSnooze(int rowid) {
                AlarmService.this.cancelSnooze(rowid);
            }

            @Override
            public void skipNext(int rowid) {
                skipFromNotice(rowid);
            }
        });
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
        synchronized (startLock) {
            if (beforeStart != null) {
                return;
            }
            beforeStart = new ArrayList<>();
            started = new CountDownLatch(1);
        }
        // Outside the lock: the GL thread asks for the activity state meanwhile.
        Records records = readRecords();
        synchronized (startLock) {
            if (beforeStart != null) {
                readBeforeStart = records;
            }
        }
    }

    /** Blocks while a start that was expected has not finished: what is armed is known afterwards. */
    public void awaitStart() throws InterruptedException {
        CountDownLatch latch;
        synchronized (startLock) {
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
        synchronized (startLock) {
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
                    CalendarAnswers.remembering(() -> rearm(entries));
                } else {
                    // What was armed stays armed; the next check reads again.
                    LOG.log(Level.ERROR, "cannot read the alarms from " + database.file(), unreadable);
                }
            } finally {
                applyKept();
            }
        }
        afterChange();
    }

    // Under the service's lock, at the end of a start: the commands kept meanwhile in their order, also
    // those that come while these run; then no more are kept.
    private void applyKept() {
        while (true) {
            Runnable next;
            synchronized (startLock) {
                if (beforeStart == null) {
                    return;
                }
                if (beforeStart.isEmpty()) {
                    beforeStart = null;
                    started.countDown();
                    return;
                }
                next = beforeStart.remove(0);
            }
            try {
                next.run();
            } catch (RuntimeException e) {
                // The others still apply, and the start still ends.
                LOG.log(Level.ERROR, "a command sent during the start failed", e);
            }
        }
    }

    // The activity state and ringing slot, in one write.
    private record Showing(int activity, int slot) {
        int ringingRowid() {
            return activity != 0 ? slot : 0;
        }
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

    private static Map<Integer, AlarmEntry> byRowid(List<AlarmEntry> entries) {
        Map<Integer, AlarmEntry> byRowid = new HashMap<>();
        for (AlarmEntry entry : entries) {
            byRowid.put(entry.rowid(), entry);
        }
        return byRowid;
    }

    private void rearm(List<AlarmEntry> entries) {
        Map<Integer, AlarmEntry> byRowid = byRowid(entries);
        LocalDateTime now = nowWall();
        StateCheck.discardImplausible(state, byRowid, now);
        state.armed.entrySet().removeIf(e -> !stillDue(byRowid.get(e.getKey()), e.getValue(), now));
        state.snoozed.keySet().removeIf(rowid -> !byRowid.containsKey(rowid));
        state.rung.keySet().retainAll(byRowid.keySet());
        state.ringing.keySet().retainAll(byRowid.keySet());
        // A skip holds while its entry is on and the moment is still one of its occurrences (not edited since).
        state.skipped.entrySet().removeIf(e -> !isOn(byRowid.get(e.getKey()))
                || !Occurrences.isOccurrence(byRowid.get(e.getKey()), e.getValue()));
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
            armedSince.putIfAbsent(entry.rowid(), now);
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
            state.skipped.remove(rowid);
            interrupted.remove(rowid);
            notices.forget(rowid);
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
        command(() -> snoozeNow(rowid, minutes));
    }

    private void snoozeNow(int rowid, int minutes) {
        LocalDateTime until = nowWall().plusMinutes(minutes);
        state.snoozed.put(rowid, until);
        state.save();
        notices.snoozed(rowid, nameOf(rowid), until, ringing != null && ringing.rowid() == rowid);
    }

    /** The "Dismiss" of a snooze's notice: it does not ring. False when no snooze of the entry is pending. */
    public boolean cancelSnooze(int rowid) {
        boolean had;
        synchronized (this) {
            had = state.snoozed.remove(rowid) != null;
            if (had) {
                state.save();
            }
            notices.snoozeOver(rowid);
        }
        afterChange();
        return had;
    }

    // For a notice: the ringing entry's name without a read, another's from its record.
    private String nameOf(int rowid) {
        if (ringing != null && ringing.rowid() == rowid) {
            return texts.name(ringing);
        }
        try {
            Optional<AlarmEntry> entry = database.read(rowid);
            if (entry.isPresent()) {
                return texts.name(entry.get());
            }
        } catch (SQLException e) {
            LOG.log(Level.WARNING, "cannot read alarm " + rowid + " for its notice", e);
        }
        return texts.appName();
    }

    /**
     * Answers what rings now as the ringing screen's gesture does, from elsewhere (a
     * notice, the command line): the snooze armed (0 minutes: dismissed), the ring over,
     * its window closed and the volume put back. rowid 0: whatever rings; another must
     * be the one that rings. Returns the rowid answered, 0 when nothing (or another) rings.
     */
    public int answer(int rowid, int snoozeMinutes) {
        int ended;
        synchronized (this) {
            int current = ringing != null ? ringing.rowid() : showing.ringingRowid();
            if (current == 0 || (rowid != 0 && rowid != current)) {
                return 0;
            }
            if (snoozeMinutes > 0) {
                snoozeNow(current, snoozeMinutes);
            }
            ended = endRing();
            outlet.stopRinging();
        }
        outlet.ringEnded(ended);
        afterChange();
        return ended;
    }

    // Applied now, or right after a start that is under way.
    private void command(Runnable change) {
        synchronized (startLock) {
            if (beforeStart != null) {
                beforeStart.add(change);
                return;
            }
        }
        synchronized (this) {
            change.run();
        }
        afterChange();
    }

    /**
     * Skips the next occurrence of a repeating alarm that is on: it stays on, the one after rings.
     * Skipping again before the skipped moment has come skips nothing more.
     */
    public Skip skip(int rowid) {
        Skip result;
        synchronized (this) {
            result = skipNow(rowid);
            if (result.outcome() == Skip.Outcome.SKIPPED) {
                // The offer on the upcoming notice no longer holds.
                notices.upcomingOver(rowid);
            }
        }
        afterChange();
        return result;
    }

    // The answer takes the offering notice's place, as a reply to it (not a notice closed and another shown).
    private void skipFromNotice(int rowid) {
        Skip result;
        synchronized (this) {
            result = skipNow(rowid);
            if (result.entry() != null) {
                notices.skipped(result.entry(), result.answer(texts));
            }
        }
        afterChange();
    }

    private Skip skipNow(int rowid) {
        LocalDateTime now = nowWall();
        Optional<AlarmEntry> read;
        try {
            read = database.read(rowid);
        } catch (SQLException e) {
            LOG.log(Level.ERROR, "cannot read alarm " + rowid + " to skip it", e);
            return new Skip(Skip.Outcome.UNREADABLE, null, null, now);
        }
        if (read.isEmpty()) {
            return new Skip(Skip.Outcome.UNKNOWN, new AlarmEntry(rowid, "", 0, 0, 0, 0, 0, 0, 0, 0, new int[7], 0),
                    null, now);
        }
        AlarmEntry entry = read.get();
        Skip.Outcome refused = !entry.repeats() ? Skip.Outcome.NOT_REPEATING : !isOn(entry) ? Skip.Outcome.OFF : null;
        if (refused != null) {
            return new Skip(refused, entry, null, now);
        }
        LocalDateTime armedFor = state.armed.get(rowid);
        LocalDateTime pending = state.skipped.get(rowid);
        if (pending != null && pending.isAfter(now)) {
            Optional<LocalDateTime> after = RingCalendar.nextRingAfter(entry, pending);
            return new Skip(after.isPresent() ? Skip.Outcome.ALREADY : Skip.Outcome.NEVER_AGAIN, entry,
                    after.orElse(null), now);
        }
        // An occurrence that is due and not yet taken rings or is told first: the skip is for the one after it.
        boolean due = armedFor != null && !armedFor.isAfter(now);
        Optional<LocalDateTime> skipped = armedFor != null && !due ? Optional.of(armedFor)
                : RingCalendar.nextRingAfter(entry, now);
        Optional<LocalDateTime> after = skipped.flatMap(moment -> RingCalendar.nextRingAfter(entry, moment));
        if (after.isEmpty()) {
            return new Skip(Skip.Outcome.NEVER_AGAIN, entry, null, now);
        }
        state.skipped.put(rowid, skipped.get());
        if (!due) {
            armAt(entry, now);
        }
        state.save();
        return new Skip(Skip.Outcome.SKIPPED, entry, due ? after.get() : state.armed.get(rowid), now);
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
        // Edited or switched on again: a skip belonged to what it was.
        state.skipped.remove(rowid);
        notices.forget(rowid);
        if (entry.isPresent() && isOn(entry.get())) {
            armAt(entry.get(), nowWall());
        } else {
            state.armed.remove(rowid);
        }
        state.save();
    }

    /** The state the command line asks for, for this run only; it ends with the window like a ring. */
    public synchronized void showState(int newActivity, int newSlot) {
        showing = new Showing(newActivity, newSlot);
    }

    /** Answered at once, also while a start re-arms every entry. */
    public int activity() {
        return showing.activity();
    }

    public int slot() {
        return showing.slot();
    }

    public synchronized boolean isRinging() {
        return ringing != null;
    }

    /** Code 7: the ringing screen is up; from now on closing the window ends the ring. */
    public void ringingScreenShown() {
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
        int ended = ringing != null ? ringing.rowid() : showing.ringingRowid();
        if (ended != 0) {
            notices.ringEnded(ended);
        }
        ringing = null;
        ringingSince = null;
        ringingMoment = null;
        ringingSeen = false;
        showing = new Showing(0, 0);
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

    /** Each armed entry's next ring: its armed occurrence or its snooze, whichever comes first. */
    public synchronized Map<Integer, LocalDateTime> nextRings() {
        Map<Integer, LocalDateTime> next = new HashMap<>(state.armed);
        state.snoozed.forEach((rowid, moment) -> next.merge(rowid, moment, (a, b) -> a.isBefore(b) ? a : b));
        return next;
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
                LocalDateTime due = ringingMoment;
                unanswered = endRing();
                outlet.stopRinging();
                notices.unanswered(entry, due, LocalDateTime.ofInstant(now, zone));
            }
            if (ringing == null) {
                takeUpInterrupted(now, zone);
            }
            if (ringing == null) {
                ringDue(now, zone);
            }
            dropSpentSkips(LocalDateTime.ofInstant(now, zone));
            announceUpcoming(now, zone);
            next = nextWake(now, zone);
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
                    notices.interrupted(read.get(), moment, LocalDateTime.ofInstant(now, zone));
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
        Map<Integer, AlarmEntry> records = null;
        if (due.size() > MOST_READ_SINGLY) {
            try {
                records = byRowid(database.readAll());
            } catch (SQLException e) {
                // Not lost: they stay due and are read again at the next check.
                LOG.log(Level.ERROR, "cannot read the alarms from " + database.file(), e);
                return;
            }
        }
        notices.gatherMissed();
        try {
            Map<Integer, AlarmEntry> read = records;
            CalendarAnswers.remembering(() -> takeDue(due, read, now, zone));
        } finally {
            notices.tellGathered(LocalDateTime.ofInstant(now, zone));
        }
    }

    // records: every record by rowid, read once for many due items; null: each read on its own.
    private void takeDue(List<Due> due, Map<Integer, AlarmEntry> records, Instant now, ZoneId zone) {
        boolean changedState = false;
        for (Due item : due) {
            if (ringing != null) {
                break;
            }
            Optional<AlarmEntry> read;
            try {
                read = records != null ? Optional.ofNullable(records.get(item.rowid())) : database.read(item.rowid());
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
            notices.snoozeOver(item.rowid());
            if (isLate(item.rowid(), item.moment(), now, zone)) {
                notices.missed(entry, item.moment(), LocalDateTime.ofInstant(now, zone));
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
        LocalDateTime skipped = state.skipped.get(entry.rowid());
        if (moment.equals(skipped)) {
            // The skipped occurrence is neither rung nor told; one before it that also passed still is.
            Optional<LocalDateTime> before = Occurrences.latest(entry, item.moment(), skipped.minusSeconds(1));
            if (before.isEmpty()) {
                state.rung.put(entry.rowid(), skipped);
                armAt(entry, wallNow);
                return;
            }
            moment = before.get();
        }
        state.rung.put(entry.rowid(), moment);
        // A repeating entry moves on from now, not from the missed moment.
        armAt(entry, wallNow);
        if (isLate(entry.rowid(), moment, now, zone)) {
            notices.missed(entry, moment, wallNow);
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
        ringingMoment = moment;
        showing = new Showing(1, entry.rowid());
        state.ringing.clear();
        state.ringing.put(entry.rowid(), moment);
        state.save();
        outlet.ring(entry.rowid(), texts.rings(entry));
        notices.ringing(entry, moment, false);
    }

    /**
     * The ringing screen found no sound device: the ring's notice is shown again in its place,
     * saying so. Nothing for an entry that does not ring (any more) from the service.
     */
    public synchronized void ringUnheard(int rowid) {
        if (ringing != null && ringing.rowid() == rowid) {
            notices.ringing(ringing, ringingMoment, true);
        }
    }

    // Each repeating alarm once per occurrence, UPCOMING_LEAD ahead of it (or later, up to its moment,
    // when the machine slept through that); not one armed less than that ahead, nor a timer.
    private void announceUpcoming(Instant now, ZoneId zone) {
        LocalDateTime wallNow = LocalDateTime.ofInstant(now, zone);
        for (Map.Entry<Integer, LocalDateTime> e : state.armed.entrySet()) {
            int rowid = e.getKey();
            LocalDateTime moment = e.getValue();
            if (!announceable(rowid, moment) || wallNow.isBefore(moment.minus(UPCOMING_LEAD))
                    || !wallNow.isBefore(moment)) {
                continue;
            }
            announced.put(rowid, moment);
            try {
                Optional<AlarmEntry> entry = database.read(rowid);
                if (entry.isPresent() && entry.get().repeats() && isOn(entry.get())) {
                    notices.upcoming(entry.get(), moment);
                }
            } catch (SQLException ex) {
                LOG.log(Level.WARNING, "cannot read alarm " + rowid + " to announce it", ex);
            }
        }
    }

    // A skipped moment that has come is spent: the next skip is for the occurrence after it.
    private void dropSpentSkips(LocalDateTime wallNow) {
        if (state.skipped.values().removeIf(moment -> !moment.isAfter(wallNow))) {
            state.save();
        }
    }

    private boolean announceable(int rowid, LocalDateTime moment) {
        LocalDateTime since = armedSince.get(rowid);
        return !timers.contains(rowid) && !moment.equals(announced.get(rowid)) && since != null
                && !since.isAfter(moment.minus(UPCOMING_LEAD));
    }

    private Instant nextWake(Instant now, ZoneId zone) {
        Instant next = null;
        if (ringing != null) {
            next = ringingSince.plus(UNANSWERED_LIMIT);
        }
        for (Map.Entry<Integer, LocalDateTime> e : state.armed.entrySet()) {
            next = earliest(next, instant(e.getKey(), e.getValue(), zone));
            Instant announce = instant(e.getKey(), e.getValue().minus(UPCOMING_LEAD), zone);
            if (announceable(e.getKey(), e.getValue()) && announce.isAfter(now)) {
                next = earliest(next, announce);
            }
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
        LocalDateTime skipped = state.skipped.get(entry.rowid());
        if (skipped != null && next.isPresent() && next.get().equals(skipped)) {
            next = RingCalendar.nextRingAfter(entry, skipped);
        }
        if (next.isPresent()) {
            state.armed.put(entry.rowid(), next.get());
            armedSince.put(entry.rowid(), now);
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
        synchronized (startLock) {
            // The start reports once it has finished: until then nothing is known of what is armed.
            if (beforeStart != null) {
                return;
            }
        }
        boolean armed = anythingArmed();
        outlet.armedChanged(armed);
        changed.run();
    }
}
