package com.brellix.zarvid.desktop.service;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertFalse;
import static org.junit.Assert.assertTrue;

import java.time.Duration;
import java.time.Instant;
import java.time.ZoneId;

import org.junit.Test;

/** The service's wait: its deadline on the system's clock, and the native timer through the core's library. */
public class WakeTimerTest {
    // The system's clock as it is, for the waits on the real timer.
    private static final WallClock SYSTEM = new WallClock() {
        @Override
        public Instant now() {
            return Instant.now();
        }

        @Override
        public ZoneId zone() {
            return ZoneId.of("UTC");
        }
    };

    @Test
    public void theDeadlineIsAsFarAheadOfTheSystemsNowAsTheDueInstantIsOfTheServicesNow() {
        Instant pinned = Instant.parse("2014-03-05T07:00:00Z");
        Instant system = Instant.parse("2027-01-01T23:30:00.250Z");
        long systemNanos = 1_798_846_200_250_000_000L;
        Object[][] cases = {
            // due instant, expected deadline
            {"2014-03-05T07:00:01Z", systemNanos + 1_000_000_000L},
            {"2014-03-05T07:00:00.000000001Z", systemNanos + 1},
            {"2014-03-05T07:00:00Z", systemNanos},
            {"2014-03-05T06:00:00Z", systemNanos}, // overdue: at once, not an hour in the past
            {"2014-03-06T07:00:00Z", systemNanos + 86_400_000_000_000L},
            {"+1000000-01-01T00:00:00Z", Long.MAX_VALUE}, // a far-future snooze: the farthest, not an overflow
        };
        for (Object[] c : cases) {
            assertEquals((String) c[0], (long) (Long) c[1],
                    WakeTimer.deadlineNanos(pinned, Instant.parse((String) c[0]), system));
        }
        assertEquals(Long.MAX_VALUE, WakeTimer.deadlineNanos(pinned, Instant.MAX, system));
        assertEquals("nothing armed", WakeTimer.NO_DEADLINE, WakeTimer.deadlineNanos(pinned, null, system));
    }

    @Test
    public void theNativeTimerEndsAtItsDeadlineAndAWakeEndsItAtOnce() throws Exception {
        WakeTimer timer = WakeTimer.open();
        assertTrue("the core's library has the timer", WakeTimer.wakesMachine().isPresent());

        Instant due = Instant.now().plusMillis(40);
        assertEquals(WakeTimer.Wake.DUE, timer.await(SYSTEM, due));
        assertFalse("not before the due instant", Instant.now().isBefore(due));

        // A wake before the wait is not lost, and ends one wait only.
        timer.wake();
        assertEquals(WakeTimer.Wake.WOKEN, timer.await(SYSTEM, Instant.now().plus(Duration.ofHours(1))));
        assertEquals(WakeTimer.Wake.DUE, timer.await(SYSTEM, Instant.now().plusMillis(1)));

        Thread waker = new Thread(timer::wake);
        waker.start();
        assertEquals(WakeTimer.Wake.WOKEN, timer.await(SYSTEM, null));
        waker.join();
        timer.close();
    }
}
