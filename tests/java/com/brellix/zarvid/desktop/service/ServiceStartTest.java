package com.brellix.zarvid.desktop.service;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertFalse;
import static org.junit.Assert.assertTrue;

import java.time.LocalDateTime;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;

import org.junit.After;
import org.junit.Before;
import org.junit.Test;

/**
 * A start that runs on a thread of its own while the first screen comes up:
 * the commands the core sends before it has finished wait for it and follow in
 * their order, and nothing is said about what is armed until it is known.
 */
public class ServiceStartTest {
    private static final int ALARM = 1;
    private static final int E = 99;

    private ServiceFixture f;
    private final List<Integer> rings = new ArrayList<>();
    private final List<Boolean> reported = new ArrayList<>();
    private final RingOutlet outlet = new RingOutlet() {
        @Override
        public void ring(int rowid, String text) {
            rings.add(rowid);
        }

        @Override
        public void stopRinging() {
        }

        @Override
        public void notice(String summary, String body) {
        }

        @Override
        public void armedChanged(boolean anythingArmed) {
            reported.add(anythingArmed);
        }
    };

    @Before
    public void setUp() throws Exception {
        f = new ServiceFixture();
    }

    @After
    public void tearDown() throws Exception {
        f.close();
    }

    private AlarmService service() {
        return new AlarmService(f.clock, new AlarmDatabase(f.database), new ServiceState(f.folder.resolve("java")),
                outlet, f.texts);
    }

    // Applied before the state is loaded, the command would have saved a state of its entry
    // alone, and the occurrence the last run armed would be forgotten instead of rung late.
    @Test
    public void aCommandBeforeTheStartIsAppliedAfterItAndCostsNoMissedRing() throws Exception {
        f.at(2014, 3, 5, 6, 0, 0);
        int pills = f.insert("pills", ALARM, 2014, 3, E, 7, 0, 0, 1);
        service().start();

        f.at(2014, 3, 5, 7, 10, 0); // the machine was off over 07:00
        int saved = f.insert("saved during the start", ALARM, 2014, 3, E, 8, 0, 0, 1);
        AlarmService next = service();
        next.expectStart();
        next.arm(saved);
        assertTrue("waits for the start", next.armed().isEmpty());
        next.start();
        next.check();

        assertEquals(List.of(pills), rings);
        assertEquals(LocalDateTime.of(2014, 3, 5, 8, 0, 0), next.armed().get(saved));
    }

    // The core's list switches off a one-shot whose moment has passed as it fills, which comes before the
    // start on its own thread has run: with no saved state, the switch as it was before is all there is.
    @Test
    public void aPassedOneShotSwitchedOffByTheListAfterTheStartWasExpectedStillRings() throws Exception {
        f.at(2014, 3, 5, 7, 5, 0);
        int rowid = f.insert("pills", ALARM, 2014, 3, 5, 7, 0, 0, 1);
        AlarmService service = service();
        service.expectStart();
        f.update("onoff = 0", rowid); // the list fills
        service.start();
        service.check();
        assertEquals(List.of(rowid), rings);
    }

    @Test
    public void commandsBeforeTheStartKeepTheirOrderAndLaterOnesApplyAtOnce() throws Exception {
        f.at(2014, 3, 5, 6, 0, 0);
        int first = f.insert("first", ALARM, 2014, 3, E, 7, 0, 0, 1);
        int second = f.insert("second", ALARM, 2014, 3, E, 7, 30, 0, 1);
        AlarmService service = service();
        service.expectStart();
        service.disarm(first);
        service.snooze(second, AlarmService.SNOOZE_SHORT_MINUTES);
        service.arm(second); // a save after the snooze: the snooze goes
        service.start();
        assertEquals(Map.of(second, LocalDateTime.of(2014, 3, 5, 7, 30, 0)), service.armed());
        assertTrue(service.snoozed().isEmpty());

        service.disarm(second);
        assertFalse(service.armed().containsKey(second));
    }

    // An early report of "nothing armed" would delete the autostart entry until the start wrote it again.
    @Test
    public void nothingIsReportedAboutWhatIsArmedUntilTheStartHasFinished() throws Exception {
        f.at(2014, 3, 5, 6, 0, 0);
        int rowid = f.insert("", ALARM, 2014, 3, E, 7, 0, 0, 1);
        AlarmService service = service();
        service.expectStart();
        service.ringingEnded();
        service.arm(rowid);
        assertEquals(List.of(), reported);
        service.start();
        assertEquals(List.of(true), reported);
        service.awaitStart(); // over: returns at once
    }
}
