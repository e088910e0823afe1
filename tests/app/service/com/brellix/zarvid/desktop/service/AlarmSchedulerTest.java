package com.brellix.zarvid.desktop.service;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertTrue;

import java.time.Instant;
import java.time.ZoneId;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicInteger;

import org.junit.After;
import org.junit.Before;
import org.junit.Test;

/** The alarm thread outlives whatever a check throws: it re-arms from the database and rings on. */
public class AlarmSchedulerTest {
    private ServiceFixture f;

    @Before
    public void setUp() throws Exception {
        f = new ServiceFixture();
    }

    @After
    public void tearDown() throws Exception {
        f.close();
    }

    @Test
    public void aCheckThatThrowsDoesNotEndTheAlarmThread() throws Exception {
        f.at(2014, 3, 5, 6, 0, 0);
        int rowid = f.insert("still rings", 1, 2014, 3, 5, 7, 0, 0, 1);
        AtomicInteger failuresLeft = new AtomicInteger();
        CountDownLatch broken = new CountDownLatch(1);
        WallClock breaking = new WallClock() {
            @Override
            public Instant now() {
                int left = failuresLeft.getAndUpdate(n -> Math.max(0, n - 1));
                if (left > 0) {
                    if (left == 1) {
                        broken.countDown();
                    }
                    throw new IllegalStateException("the clock broke");
                }
                return f.clock.now;
            }

            @Override
            public ZoneId zone() {
                return f.clock.zone;
            }
        };
        CountDownLatch rang = new CountDownLatch(1);
        RingOutlet outlet = new RingOutlet() {
            @Override
            public void ring(int ringing, String text) {
                assertEquals(rowid, ringing);
                rang.countDown();
            }

            @Override
            public void stopRinging() {
            }

            @Override
            public void notice(String summary, String body) {
            }
        };
        AlarmService service = new AlarmService(breaking, new AlarmDatabase(f.database),
                new ServiceState(f.folder.resolve("java")), outlet, f.texts);
        service.start();
        f.at(2014, 3, 5, 7, 0, 0);
        // The thread's first check throws, and so does the clock's next reading, on the way to the wait.
        failuresLeft.set(2);
        AlarmScheduler scheduler = new AlarmScheduler(service, breaking);
        scheduler.start();
        try {
            assertTrue(broken.await(20, TimeUnit.SECONDS));
            scheduler.poke(); // rather than wait out its nap
            assertTrue("rings after the failed check", rang.await(20, TimeUnit.SECONDS));
        } finally {
            scheduler.stop();
        }
    }
}
