package com.brellix.zarvid.desktop.service;

import java.time.Duration;
import java.time.Instant;

/**
 * Wakes the service at its next due instant on the wall clock, through the
 * native timer (see {@link WakeTimer}): at the instant itself, and at once when
 * the clock is set, the machine resumes from sleep or the zone changes; the
 * check then reads the wall clock and zone afresh and rings what is due. A
 * change of what is armed wakes the thread at once. Without the native timer
 * the wait is a nap of at most {@link #NAP}.
 */
public final class AlarmScheduler {
    public static final Duration NAP = Duration.ofSeconds(15);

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
    }

    /**
     * Without the native timer, how long to wait before the next check: until
     * the due instant, at most a nap; forever with nothing due.
     */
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
            if (!pause(next)) {
                return;
            }
        }
    }

    // Until the next check; false once the scheduler is stopped.
    private boolean pause(Instant next) {
        synchronized (this) {
            if (stopped) {
                return false;
            }
        }
        timer.await(clock, next);
        synchronized (this) {
            return !stopped && !Thread.currentThread().isInterrupted();
        }
    }
}
