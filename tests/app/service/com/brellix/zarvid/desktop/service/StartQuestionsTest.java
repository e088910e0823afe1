package com.brellix.zarvid.desktop.service;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertFalse;
import static org.junit.Assert.assertTrue;

import java.time.Instant;
import java.time.LocalDateTime;
import java.time.ZoneId;
import java.util.List;
import java.util.concurrent.Callable;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.concurrent.TimeUnit;

import org.junit.After;
import org.junit.Before;
import org.junit.Test;

/**
 * The first screen's questions (activity state, slot, the ringing screen being up, a command) come on
 * the GL thread while the start re-arms every entry on its own: they are answered without waiting for
 * it, and what they sent still applies after it.
 */
public class StartQuestionsTest {
    private static final int ALARM = 1;
    private static final int E = 99;
    // Far beyond any answer that does not wait; reached only when one does.
    private static final long GIVE_UP_SECONDS = 30;

    private ServiceFixture f;
    private final ExecutorService glThread = Executors.newSingleThreadExecutor();
    private final ExecutorService startThread = Executors.newSingleThreadExecutor();

    @Before
    public void setUp() throws Exception {
        f = new ServiceFixture();
    }

    @After
    public void tearDown() throws Exception {
        glThread.shutdownNow();
        startThread.shutdownNow();
        f.close();
    }

    /** The fixture's clock, except that the start thread's first reading holds it until let go: a slow re-arm. */
    private static final class HeldClock implements WallClock {
        final CountDownLatch inRearm = new CountDownLatch(1);
        final CountDownLatch letGo = new CountDownLatch(1);
        final WallClock clock;
        volatile Thread held;

        HeldClock(WallClock clock) {
            this.clock = clock;
        }

        @Override
        public Instant now() {
            if (Thread.currentThread() == held) {
                held = null;
                inRearm.countDown();
                try {
                    letGo.await();
                } catch (InterruptedException e) {
                    Thread.currentThread().interrupt();
                }
            }
            return clock.now();
        }

        @Override
        public ZoneId zone() {
            return clock.zone();
        }
    }

    private <T> T askedOnTheGlThread(Callable<T> question) throws Exception {
        Future<T> answer = glThread.submit(question);
        return answer.get(GIVE_UP_SECONDS, TimeUnit.SECONDS);
    }

    @Test
    public void theFirstScreensQuestionsAreAnsweredWhileTheReArmRuns() throws Exception {
        f.at(2014, 3, 5, 6, 0, 0);
        int pills = f.insert("pills", ALARM, 2014, 3, E, 7, 0, 0, 1);
        int saved = f.insert("saved during the start", ALARM, 2014, 3, E, 8, 0, 0, 1);
        HeldClock clock = new HeldClock(f.clock);
        AlarmService service = new AlarmService(clock, new AlarmDatabase(f.database),
                new ServiceState(f.folder.resolve("java")), f.outlet, f.texts);
        service.showState(1, pills); // the command line asks for the ringing screen
        service.expectStart();
        Future<?> start = startThread.submit(() -> {
            clock.held = Thread.currentThread();
            service.start();
        });
        assertTrue("the start reaches the re-arm", clock.inRearm.await(GIVE_UP_SECONDS, TimeUnit.SECONDS));

        assertEquals(Integer.valueOf(1), askedOnTheGlThread(service::activity));
        assertEquals(Integer.valueOf(pills), askedOnTheGlThread(service::slot));
        askedOnTheGlThread(() -> {
            service.ringingScreenShown();
            service.disarm(saved);
            service.arm(saved);
            return null;
        });
        assertFalse("the re-arm is still under way", start.isDone());

        clock.letGo.countDown();
        start.get(GIVE_UP_SECONDS, TimeUnit.SECONDS);
        assertEquals("the commands applied after the start", LocalDateTime.of(2014, 3, 5, 8, 0, 0),
                service.armed().get(saved));
        assertTrue("the start armed the others", service.armed().containsKey(pills));
    }

    // The questions come before the re-arm is over, but what it loads (a ring the last run's end cut short)
    // still opens the ringing screen at the first check, as a ring of a running app does.
    @Test
    public void aRingCutShortByTheLastRunStillRingsAfterAStartThatWasAskedMeanwhile() throws Exception {
        f.at(2014, 3, 5, 6, 59, 0);
        int pills = f.insert("pills", ALARM, 2014, 3, E, 7, 0, 0, 1);
        AlarmService before = f.service();
        before.start();
        f.at(2014, 3, 5, 7, 0, 0);
        before.check();
        assertEquals(List.of(pills), f.outlet.rings);
        f.outlet.rings.clear();

        f.at(2014, 3, 5, 7, 3, 0); // killed while it rang; started again three minutes on
        HeldClock clock = new HeldClock(f.clock);
        AlarmService service = new AlarmService(clock, new AlarmDatabase(f.database),
                new ServiceState(f.folder.resolve("java")), f.outlet, f.texts);
        service.expectStart();
        Future<?> start = startThread.submit(() -> {
            clock.held = Thread.currentThread();
            service.start();
        });
        assertTrue(clock.inRearm.await(GIVE_UP_SECONDS, TimeUnit.SECONDS));
        assertEquals("nothing rings before the first check", Integer.valueOf(0),
                askedOnTheGlThread(service::activity));
        clock.letGo.countDown();
        start.get(GIVE_UP_SECONDS, TimeUnit.SECONDS);

        service.check();
        assertEquals(List.of(pills), f.outlet.rings);
        assertEquals(1, service.activity());
        assertEquals(pills, service.slot());
    }
}
