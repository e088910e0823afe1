package com.brellix.zarvid.desktop.service;

import static org.junit.Assert.assertEquals;

import java.nio.file.Files;
import java.time.Duration;
import java.time.LocalDateTime;
import java.util.ArrayList;
import java.util.Collection;
import java.util.List;

import org.junit.After;
import org.junit.Before;
import org.junit.Test;
import org.junit.runner.RunWith;
import org.junit.runners.Parameterized;
import org.junit.runners.Parameterized.Parameters;

/**
 * An occurrence that comes while the service is not running (machine off, program ended, killed in the
 * middle of its ring) rings at the next start when at most 15 minutes late, and is notified otherwise:
 * once, never both, never neither, and a later start does not take it again.
 */
@RunWith(Parameterized.class)
public class MissedOccurrencesTest {
    private static final int E = 99;
    // Every kind is due at Wednesday 5 March 2014, 07:00:00.
    private static final LocalDateTime DUE = LocalDateTime.of(2014, 3, 5, 7, 0, 0);
    private static final int[] WEDNESDAY = {0, 0, 0, 1, 0, 0, 0};

    enum Start { SAVED_STATE, NO_STATE, KILLED_WHILE_RINGING }

    // altimer, year, month, day, hour, minute, second; weekdays or none
    private static final Object[][] KINDS = {
        {"one-shot", new int[] {1, 2014, 3, 5, 7, 0, 0}, null},
        {"running timer", new int[] {2, 2014, 3, 5, 7, 0, 0}, null},
        {"hourly", new int[] {1, 2014, 3, 5, E, 0, 0}, null},
        {"weekdays", new int[] {1, 2014, 3, 5, 7, 0, 0}, WEDNESDAY},
        {"daily", new int[] {1, 2014, 3, E, 7, 0, 0}, null},
        {"monthly", new int[] {1, 2014, E, 5, 7, 0, 0}, null},
        {"annual", new int[] {1, E, 3, 5, 7, 0, 0}, null},
        {"snooze", new int[] {1, 2014, 3, 5, 6, 55, 0}, null},
    };
    private static final Duration[] LATE = {Duration.ofMinutes(1), Duration.ofMinutes(14), Duration.ofMinutes(15),
        Duration.ofMinutes(15).plusSeconds(1), Duration.ofHours(2)};

    @Parameters(name = "{0}, {2}, late by {3}")
    public static Collection<Object[]> cases() {
        List<Object[]> cases = new ArrayList<>();
        for (Object[] kind : KINDS) {
            for (Start before : Start.values()) {
                // Without a saved state there is no snooze to know of.
                if (kind[0].equals("snooze") && before == Start.NO_STATE) {
                    continue;
                }
                for (Duration late : LATE) {
                    cases.add(new Object[] {kind[0], kind, before, late});
                }
            }
        }
        return cases;
    }

    private final String kind;
    private final int[] fields;
    private final int[] weekdays;
    private final Start before;
    private final Duration late;
    private ServiceFixture f;

    public MissedOccurrencesTest(String kind, Object[] row, Start before, Duration late) {
        this.kind = kind;
        this.fields = (int[]) row[1];
        this.weekdays = row[2] == null ? new int[0] : (int[]) row[2];
        this.before = before;
        this.late = late;
    }

    @Before
    public void setUp() throws Exception {
        f = new ServiceFixture();
    }

    @After
    public void tearDown() throws Exception {
        f.close();
    }

    private void at(LocalDateTime moment) {
        f.at(moment.getYear(), moment.getMonthValue(), moment.getDayOfMonth(), moment.getHour(), moment.getMinute(),
                moment.getSecond());
    }

    @Test
    public void ringsOnceOrIsNotifiedOnce() throws Exception {
        at(DUE.minusMinutes(30));
        int rowid = f.insert("pills", fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6], 1,
                weekdays);
        AlarmService first = f.service();
        first.start();
        first.check();
        if (kind.equals("snooze")) {
            at(DUE.minusMinutes(5));
            first.check();
            first.snooze(rowid, AlarmService.SNOOZE_SHORT_MINUTES); // rings again at DUE
            first.ringingEnded();
        }
        if (before == Start.KILLED_WHILE_RINGING) {
            at(DUE);
            first.check();
            assertEquals("rings at its moment", rowid, first.slot());
        }
        f.outlet.rings.clear();
        f.outlet.notices.clear();
        // The program is gone; the next start comes this late.
        if (before == Start.NO_STATE) {
            Files.delete(f.folder.resolve("java").resolve(ServiceState.FILE));
        }
        if (fields[0] == 1 && !kind.equals("hourly") && fields[1] != E && fields[2] != E && fields[3] != E
                && weekdays.length == 0 && before != Start.NO_STATE) {
            // As the list fills, it switches off a one-shot whose moment has passed.
            f.update("onoff = 0", rowid);
        }
        at(DUE.plus(late));
        AlarmService next = f.service();
        next.start();
        next.check();

        boolean rings = late.compareTo(AlarmService.RING_LATE_LIMIT) <= 0;
        String notice = before == Start.KILLED_WHILE_RINGING
                ? "Alarm not answered: pills rang at 2014-03-05 07:00 and was not answered"
                : "Missed alarm: pills was due at 2014-03-05 07:00";
        List<Integer> expectedRings = rings ? List.of(rowid) : List.of();
        List<String> expectedNotices = rings ? List.of() : List.of(notice);
        if (kind.equals("hourly") && late.equals(Duration.ofHours(2))) {
            // Its occurrence at that very second rings; the one two hours back was taken as above or missed.
            expectedRings = List.of(rowid);
            expectedNotices = before == Start.KILLED_WHILE_RINGING ? List.of(notice) : List.of();
            next.ringingEnded();
            next.check();
        }
        assertEquals(expectedRings, f.outlet.rings);
        assertEquals(expectedNotices, f.outlet.notices);

        next.ringingEnded();
        AlarmService later = f.service();
        later.start();
        later.check();
        assertEquals("nothing is taken twice", expectedRings, f.outlet.rings);
        assertEquals("nothing is told twice", expectedNotices, f.outlet.notices);
    }
}
