package com.brellix.zarvid.desktop.service;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertFalse;
import static org.junit.Assert.assertTrue;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.time.LocalDateTime;
import java.util.Arrays;
import java.util.Collection;
import java.util.List;

import org.junit.After;
import org.junit.Before;
import org.junit.Test;
import org.junit.runner.RunWith;
import org.junit.runners.Parameterized;
import org.junit.runners.Parameterized.Parameters;

/**
 * Skipping the next ring of every repeating kind (worked out by hand from Wednesday 5 March 2014,
 * 09:00): the ring after the skipped one is armed and rings, the skipped one does not; a second
 * skip skips nothing more; switching off, editing or deleting the entry takes the skip back.
 */
@RunWith(Parameterized.class)
public class SkipTest {
    private static final int E = 99;
    private static final int L = 98;

    @Parameters(name = "{0}")
    public static Collection<Object[]> cases() {
        return Arrays.asList(new Object[][] {
            {"hourly", new int[] {1, 2014, 3, 5, E, 20, 0}, null, "2014-03-05T09:20", "2014-03-05T10:20",
                "Wed 10:20"},
            {"weekdays Wed and Friday", new int[] {1, 2014, 3, 5, 8, 0, 0}, new int[] {0, 0, 0, 1, 0, 1, 0},
                "2014-03-07T08:00", "2014-03-12T08:00", "Wed 2014-03-12 08:00"},
            {"weekdays Friday", new int[] {1, 2014, 3, 5, 8, 0, 0}, new int[] {0, 0, 0, 0, 0, 1, 0},
                "2014-03-07T08:00", "2014-03-14T08:00", "Fri 2014-03-14 08:00"},
            {"daily", new int[] {1, 2014, 3, E, 7, 0, 0}, null, "2014-03-06T07:00", "2014-03-07T07:00", "Fri 07:00"},
            {"monthly last day", new int[] {1, 2014, E, L, 8, 0, 0}, null, "2014-03-31T08:00", "2014-04-30T08:00",
                "Wed 2014-04-30 08:00"},
            {"monthly on the 4th", new int[] {1, 2014, E, 4, 8, 0, 0}, null, "2014-04-04T08:00", "2014-05-04T08:00",
                "Sun 2014-05-04 08:00"},
            {"annual 1 March", new int[] {1, E, 3, 1, 8, 0, 0}, null, "2015-03-01T08:00", "2016-03-01T08:00",
                "Tue 2016-03-01 08:00"},
        });
    }

    private final int[] fields;
    private final int[] weekdays;
    private final LocalDateTime next;
    private final LocalDateTime after;
    private final String told;
    private ServiceFixture f;
    private int rowid;

    public SkipTest(String what, int[] fields, int[] weekdays, String next, String after, String told) {
        this.fields = fields;
        this.weekdays = weekdays == null ? new int[0] : weekdays;
        this.next = LocalDateTime.parse(next);
        this.after = LocalDateTime.parse(after);
        this.told = told;
    }

    @Before
    public void setUp() throws Exception {
        f = new ServiceFixture();
        f.at(2014, 3, 5, 9, 0, 0);
        rowid = f.insert("run", fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6], 1,
                weekdays);
    }

    @After
    public void tearDown() throws Exception {
        f.close();
    }

    private void at(LocalDateTime moment) {
        f.at(moment.getYear(), moment.getMonthValue(), moment.getDayOfMonth(), moment.getHour(), moment.getMinute(),
                moment.getSecond());
    }

    private String stateFile() throws Exception {
        return new String(Files.readAllBytes(f.folder.resolve("java").resolve(ServiceState.FILE)),
                StandardCharsets.ISO_8859_1);
    }

    @Test
    public void theRingAfterTheSkippedOneRingsAndTheSkippedOneDoesNot() throws Exception {
        AlarmService service = f.service();
        service.start();
        service.check();
        assertEquals(next, service.armed().get(rowid));
        // A first start tells what passed before it (see MissedOccurrencesTest): not what this is about.
        f.outlet.notices.clear();

        Skip skip = service.skip(rowid);
        assertEquals(Skip.Outcome.SKIPPED, skip.outcome());
        assertEquals(after, skip.next());
        assertEquals("Skipped: next ring " + told, skip.answer(f.texts));
        assertEquals(after, service.armed().get(rowid));
        Skip again = service.skip(rowid);
        assertEquals("skips nothing more", Skip.Outcome.ALREADY, again.outcome());
        assertEquals(after, service.armed().get(rowid));
        assertEquals("Already skipped: next ring " + told, again.answer(f.texts));

        // Kept across a restart, and the skipped moment passes in silence.
        AlarmService restarted = f.service();
        restarted.start();
        at(next);
        restarted.check();
        assertTrue(f.outlet.rings.isEmpty());
        assertTrue(f.outlet.notices.isEmpty());
        assertEquals(after, restarted.armed().get(rowid));
        at(after);
        restarted.check();
        assertEquals(List.of(rowid), f.outlet.rings);
        assertFalse("spent once its moment came", stateFile().contains("skipped."));
    }

    @Test
    public void switchingOffEditingOrDeletingTakesTheSkipBack() throws Exception {
        AlarmService service = f.service();
        service.start();
        service.skip(rowid);
        assertTrue(stateFile().contains("skipped." + rowid + "="));

        f.update("onoff = 0", rowid);
        service.disarm(rowid);
        f.update("onoff = 1", rowid);
        service.arm(rowid);
        assertEquals("switched off and on", next, service.armed().get(rowid));

        service.skip(rowid);
        f.update("memo = 'run more'", rowid);
        service.arm(rowid);
        assertEquals("edited", next, service.armed().get(rowid));

        service.skip(rowid);
        service.disarm(rowid);
        f.delete(rowid);
        assertFalse("deleted", stateFile().contains("skipped."));
    }

    // Edited while the service was not running: the next start finds the skip belongs to other moments.
    @Test
    public void aSkipOfMomentsTheEntryNoLongerHasIsDroppedAtTheStart() throws Exception {
        AlarmService service = f.service();
        service.start();
        service.skip(rowid);
        f.update("minute = minute + 1", rowid);
        AlarmService restarted = f.service();
        restarted.start();
        assertEquals(next.plusMinutes(1), restarted.armed().get(rowid));
        assertFalse(stateFile().contains("skipped."));
    }
}
