package com.brellix.zarvid.desktop.service;

import java.time.Duration;
import java.time.Instant;

/**
 * Wakes the service at its next due instant on the wall clock. The wait is a
 * monotonic one, so it is never longer than a short nap: when the clock is set,
 * the machine resumes from sleep or the zone changes, the next check (at most a
 * nap later) reads the wall clock and zone afresh and rings what is due then.
 * A nap costs a few microseconds, a fraction of what the JVM's own housekeeping
 * takes; a change of what is armed wakes the thread at once.
 */
public final class AlarmScheduler {
    public static final Duration NAP = Duration.ofSeconds(15);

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
    }

    /** How long to wait before the next check: until the due instant, at most a nap; forever with nothing due. */
    static long waitMillis(Instant now, Instant next) {
        if (next == null) {
            return 0;
        }
        long millis = Duration.between(now, next).toMillis() + 1;
        return Math.max(1, Math.min(millis, NAP.toMillis()));
    }

    private void loop() {
        while (true) {
            Instant next;
            try {
                next = service.check();
            } catch (RuntimeException e) {
                // One bad record must not stop every alarm; the next nap tries again.
                e.printStackTrace();
                next = clock.now().plus(NAP);
            }
            long millis = waitMillis(clock.now(), next);
            synchronized (this) {
                if (stopped) {
                    return;
                }
                try {
                    if (!poked) {
                        wait(millis);
                    }
                } catch (InterruptedException e) {
                    return;
                }
                poked = false;
                if (stopped) {
                    return;
                }
            }
        }
    }
}
