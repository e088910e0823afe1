package com.brellix.zarvid.desktop.service;

import com.brellix.zarvid.desktop.AppLog;
import com.brellix.zarvid.zarvid;

import java.lang.System.Logger.Level;
import java.time.DateTimeException;
import java.time.Duration;
import java.time.Instant;
import java.util.Optional;

/**
 * The service's wait for its next due instant, on the native platform module's
 * wall-clock timer: it ends at that instant, at once when the clock is set, the
 * machine resumes from suspend or the zone changes, and when {@link #wake} is
 * called. Where the timer may wake the machine, a suspended laptop wakes for its
 * alarm. Without the native timer it naps as it used to (at most
 * {@link AlarmScheduler#NAP}), so a change is seen one nap late.
 */
public final class WakeTimer {
    /** Why a wait ended; the first four in the native module's order. */
    public enum Wake { DUE, WOKEN, CLOCK_SET, ZONE_CHANGED, NAPPED }

    private static final System.Logger LOG = AppLog.get("service");
    /** Passed to the native wait for "no deadline". */
    static final long NO_DEADLINE = Long.MIN_VALUE;

    // Null until a timer has been opened.
    private static volatile Boolean machineWakes;

    // Said once for the process, however many timers it opens (tests open many).
    private static volatile boolean saidWhatItCannot;

    private volatile boolean exact;
    // The native timer of this wait; 0 without one. Freed by close().
    private final long handle;
    // The nap's wake, and whether the native timer is freed: under this object's lock.
    private boolean woken;
    private boolean closed;

    private WakeTimer(long handle) {
        this.handle = handle;
        this.exact = handle != 0;
    }

    /** A timer of its own; says once for the process (a log line) what it cannot do. */
    public static WakeTimer open() {
        long handle = 0;
        String why = "the system refused a timerfd or an eventfd";
        try {
            zarvid.loadLibrary();
            handle = nativeOpen();
        } catch (UnsatisfiedLinkError e) {
            why = e.getMessage();
        }
        boolean firstWord = !saidWhatItCannot;
        saidWhatItCannot = true;
        if (handle == 0) {
            if (firstWord) {
                LOG.log(Level.WARNING, "no wall-clock timer (" + why + "): the service looks at the clock every "
                        + AlarmScheduler.NAP.toSeconds() + " s instead");
            }
            return new WakeTimer(0);
        }
        machineWakes = nativeAbility(handle) == 1;
        if (!machineWakes && firstWord) {
            LOG.log(Level.INFO, "this session may not wake the machine from suspend (no CAP_WAKE_ALARM):"
                    + " an alarm due while it sleeps rings at resume");
        }
        return new WakeTimer(handle);
    }

    /** Frees the native timer: only once no thread waits on it or will (the scheduler's thread has ended). */
    public synchronized void close() {
        exact = false;
        if (handle != 0 && !closed) {
            closed = true;
            nativeClose(handle);
        }
    }

    /** Whether a suspended machine wakes for an alarm; empty before the service's timer is open. */
    public static Optional<Boolean> wakesMachine() {
        return Optional.ofNullable(machineWakes);
    }

    /** Blocks until {@code next} on {@code clock} (null: until woken), a wake, a set clock or a new zone. */
    public Wake await(WallClock clock, Instant next) {
        if (exact) {
            int reason = nativeWait(handle, deadlineNanos(clock.now(), next, Instant.now()));
            if (reason >= 0 && reason < Wake.NAPPED.ordinal()) {
                return Wake.values()[reason];
            }
            LOG.log(Level.WARNING, "the wall-clock timer failed: the service looks at the clock every "
                    + AlarmScheduler.NAP.toSeconds() + " s from now on");
            exact = false;
        }
        return nap(clock, next);
    }

    /** From any thread: the wait under way, or else the next one, ends at once. */
    public synchronized void wake() {
        if (exact && !closed) {
            nativeWake(handle);
        }
        woken = true;
        notifyAll();
    }

    /**
     * The deadline on the system's wall clock, in nanoseconds since the epoch:
     * as far ahead of the system's now as {@code next} is ahead of the service
     * clock's (which may be pinned to another moment); a moment too far ahead
     * to count is the farthest, one passed is due at once.
     */
    static long deadlineNanos(Instant clockNow, Instant next, Instant systemNow) {
        if (next == null) {
            return NO_DEADLINE;
        }
        Duration ahead = Duration.between(clockNow, next);
        if (ahead.isNegative()) {
            ahead = Duration.ZERO;
        }
        try {
            Instant at = systemNow.plus(ahead);
            return Math.addExact(Math.multiplyExact(at.getEpochSecond(), 1_000_000_000L), at.getNano());
        } catch (DateTimeException | ArithmeticException e) {
            return Long.MAX_VALUE;
        }
    }

    private synchronized Wake nap(WallClock clock, Instant next) {
        if (!woken) {
            try {
                wait(AlarmScheduler.waitMillis(clock.now(), next));
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
        }
        boolean wasWoken = woken;
        woken = false;
        return wasWoken ? Wake.WOKEN : Wake.NAPPED;
    }

    private static native long nativeOpen();

    private static native void nativeClose(long handle);

    private static native int nativeWait(long handle, long deadlineNanos);

    private static native void nativeWake(long handle);

    private static native int nativeAbility(long handle);
}
