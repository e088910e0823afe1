package com.brellix.zarvid.desktop.service;

import com.brellix.zarvid.desktop.AppLog;

import java.lang.System.Logger.Level;
import java.time.Duration;
import java.time.Instant;

/**
 * Wakes the service at its next due instant on the wall clock, through the
 * native timer (see {@link WakeTimer}): at the instant itself, and at once when
 * the clock is set, the machine resumes from sleep or the zone changes; the
 * check then reads the wall clock and zone afresh and rings what is due. A
 * change of what is armed wakes the thread at once. Without the native timer
 * the wait is a nap of at most {@link #NAP}. Nothing a check throws ends the
 * thread: it is logged, the service re-arms from the database, and the next
 * check comes a nap later.
 */
public final class AlarmScheduler {
    public static final Duration NAP = Duration.ofSeconds(15);
    private static final System.Logger LOG = AppLog.get("service");

    private final AlarmService service;
    private final WallClock clock;
    private final WakeTimer timer = WakeTimer.open();
    private Thread thread;
    private boolean stopped;

    public AlarmScheduler(AlarmService service, WallClock clock) {
        this.service = service;
        this.clock = clock;
    }

    public synchronized void start() {
        if (thread != null) {
            return;
        }
        service.setChangeListener(this::poke);
        thread = new Thread(this::loop, "zarvid-alarms");
        thread.setDaemon(true);
        thread.start();
    }

    public void poke() {
        timer.wake();
    }

    public void stop() {
        Thread running;
        synchronized (this) {
            stopped = true;
            running = thread;
        }
        timer.wake();
        if (running != null) {
            try {
                running.join(2000);
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
        }
        // A thread still waiting keeps its timer: freeing it under the wait would pull it away.
        if (running == null || !running.isAlive()) {
            timer.close();
        }
        service.stop();
    }

    /**
     * Without the native timer, how long to wait before the next check: until the due instant, at
     * most a nap; forever with nothing due. Any instant will do, however far (a saved moment is
     * outside input).
     */
    static long waitMillis(Instant now, Instant next) {
        if (next == null) {
            return 0;
        }
        if (next.isAfter(now.plus(NAP))) {
            return NAP.toMillis();
        }
        long millis = Duration.between(now, next).toMillis() + 1;
        return Math.max(1, Math.min(millis, NAP.toMillis()));
    }

    private void loop() {
        while (true) {
            Instant next;
            try {
                next = service.check();
            } catch (Throwable e) {
                next = recover(e);
            }
            if (!waitUntil(next)) {
                return;
            }
        }
    }

    // Whatever went wrong, the alarms stay armed: from the database again, checked a nap later.
    private Instant recover(Throwable failure) {
        LOG.log(Level.ERROR, "an alarm check failed; re-arming from the database", failure);
        try {
            service.recover();
        } catch (Throwable again) {
            LOG.log(Level.ERROR, "re-arming failed too; trying again in " + NAP.toSeconds() + " s", again);
        }
        return clock.now().plus(NAP);
    }

    /**
     * Waits until the wall clock reaches {@code deadline} (null: until poked), a change of what is
     * armed, or the stop; false once stopped.
     */
    private boolean waitUntil(Instant deadline) {
        synchronized (this) {
            if (stopped) {
                return false;
            }
        }
        timer.await(clock, deadline);
        synchronized (this) {
            return !stopped && !Thread.currentThread().isInterrupted();
        }
    }
}
