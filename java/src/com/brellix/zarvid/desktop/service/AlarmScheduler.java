package com.brellix.zarvid.desktop.service;

import com.brellix.zarvid.desktop.AppLog;

import java.lang.System.Logger.Level;
import java.time.Duration;
import java.time.Instant;

/**
 * Wakes the service at its next due instant on the wall clock. The wait is a
 * monotonic one, so it is never longer than a short nap: when the clock is set,
 * the machine resumes from sleep or the zone changes, the next check (at most a
 * nap later) reads the wall clock and zone afresh and rings what is due then.
 * A nap costs a few microseconds, a fraction of what the JVM's own housekeeping
 * takes; a change of what is armed wakes the thread at once. Nothing a check
 * throws ends the thread: it is logged, the service re-arms from the database,
 * and the next check comes a nap later.
 */
public final class AlarmScheduler {
    public static final Duration NAP = Duration.ofSeconds(15);
    private static final System.Logger LOG = AppLog.get("service");

    private final AlarmService service;
    private final WallClock clock;
    private Thread thread;
    private boolean poked;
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

    public synchronized void poke() {
        poked = true;
        notifyAll();
    }

    public void stop() {
        Thread running;
        synchronized (this) {
            stopped = true;
            notifyAll();
            running = thread;
        }
        if (running != null) {
            try {
                running.join(2000);
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
        }
        service.stop();
    }

    /**
     * How long to wait before the next check: until the due instant, at most a nap; forever with
     * nothing due. Any instant will do, however far (a saved moment is outside input).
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
     * Waits until the wall clock reaches {@code deadline} (null: until poked), a
     * change of what is armed, or the stop; false once stopped.
     */
    private boolean waitUntil(Instant deadline) {
        long millis = waitMillis(clock.now(), deadline);
        synchronized (this) {
            if (stopped) {
                return false;
            }
            try {
                if (!poked) {
                    wait(millis);
                }
            } catch (InterruptedException e) {
                return false;
            }
            poked = false;
            return !stopped;
        }
    }
}
