package com.brellix.zarvid.desktop.service;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertFalse;
import static org.junit.Assert.assertNull;
import static org.junit.Assert.assertTrue;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.time.LocalDateTime;
import java.time.ZoneId;
import java.util.List;
import java.util.Map;

import org.junit.After;
import org.junit.Before;
import org.junit.Test;

/** The service's policy with a pinned wall clock and a real database: what rings when, and what never does. */
public class AlarmServiceTest {
    private static final int ALARM = 1;
    private static final int E = 99;

    private ServiceFixture f;

    @Before
    public void setUp() throws Exception {
        f = new ServiceFixture();
    }

    @After
    public void tearDown() throws Exception {
        f.close();
    }

    private static LocalDateTime moment(int year, int month, int day, int hour, int minute, int second) {
        return LocalDateTime.of(year, month, day, hour, minute, second);
    }

    @Test
    public void startArmsEverySwitchedOnEntryFromTheDatabase() throws Exception {
        f.at(2014, 3, 5, 9, 0, 0);
        int daily = f.insert("daily", ALARM, 2014, 3, E, 7, 0, 0, 1);
        f.insert("switched off", ALARM, 2014, 3, E, 8, 0, 0, 0);
        f.insert("over", ALARM, 2014, 3, 4, 8, 0, 0, 1);
        int ahead = f.insert("ahead", ALARM, 2014, 3, 6, 7, 30, 0, 1);
        f.insert("paused timer", 2, 0, 0, 0, 0, 0, 0, 0);
        int friday = f.insert("friday", ALARM, 2014, 3, 5, 8, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0);
        f.insert("no day set", ALARM, 2014, 3, 5, 8, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0);

        AlarmService service = f.service();
        service.start();
        // A first start: what passed before it is told once (see MissedOccurrencesTest), then armed on.
        service.check();

        assertEquals(Map.of(daily, moment(2014, 3, 6, 7, 0, 0), ahead, moment(2014, 3, 6, 7, 30, 0),
                friday, moment(2014, 3, 7, 8, 0, 0)), service.armed());
        assertEquals(List.of("Missed alarm: daily was due at 2014-03-05 07:00",
                "Missed alarm: friday was due at 2014-02-28 08:00", "Missed alarm: over was due at 2014-03-04 08:00"),
                f.outlet.notices.stream().sorted().toList());
        assertTrue(service.anythingArmed());
    }

    // With no state to say what was armed, what passed shortly before still rings, in its order.
    @Test
    public void aFirstStartRingsWhatPassedShortlyBeforeIt() throws Exception {
        f.at(2014, 3, 5, 7, 14, 0);
        int recent = f.insert("recent", ALARM, 2014, 3, 5, 7, 0, 0, 1);
        int daily = f.insert("daily", ALARM, 2014, 3, E, 7, 10, 0, 1);
        AlarmService service = f.service();
        service.start();
        service.check();
        assertEquals(List.of(recent), f.outlet.rings);
        service.ringingEnded();
        service.check();
        assertEquals(List.of(recent, daily), f.outlet.rings);
        assertTrue(f.outlet.notices.isEmpty());
        assertEquals(Map.of(daily, moment(2014, 3, 6, 7, 10, 0)), service.armed());
    }

    @Test
    public void snoozesRingFiveAndTenMinutesAfterTheDismissalAcrossARestart() throws Exception {
        for (int code : new int[] {2, 3}) {
            int minutes = code == 2 ? 5 : 10;
            f.at(2014, 3, 5, 7, 0, 0);
            int rowid = f.insert("wake up", ALARM, 2014, 3, 5, 7, 0, 5, 1);
            AlarmService first = f.service();
            first.start();
            f.at(2014, 3, 5, 7, 0, 5);
            first.check();
            assertEquals(List.of(rowid), f.outlet.rings);
            f.at(2014, 3, 5, 7, 1, 0); // dismissed with the snooze a minute later
            first.snooze(rowid, minutes);
            first.ringingEnded();

            AlarmService second = f.service();
            second.start();
            f.at(2014, 3, 5, 7, minutes, 59);
            second.check();
            assertEquals("code " + code + ": not before its minutes", 1, f.outlet.rings.size());
            f.at(2014, 3, 5, 7, 1 + minutes, 0);
            second.check();
            assertEquals("code " + code, List.of(rowid, rowid), f.outlet.rings);
            assertEquals(rowid, second.slot());
            assertEquals(1, second.activity());
            f.outlet.rings.clear();
            second.ringingEnded();
            second.disarm(rowid); // deleted from the list: its rowid may come back for the next entry
            f.delete(rowid);
        }
    }

    @Test
    public void anEntryMissedByTenMinutesRingsAtOnceAndOneMissedByTwoHoursIsNotified() throws Exception {
        f.at(2014, 3, 5, 6, 0, 0);
        int rowid = f.insert("pills", ALARM, 2014, 3, E, 7, 0, 0, 1);
        f.service().start(); // then the machine is off over 07:00

        f.at(2014, 3, 5, 7, 10, 0);
        AlarmService late = f.service();
        late.start();
        late.check();
        assertEquals(List.of(rowid), f.outlet.rings);
        assertEquals(moment(2014, 3, 6, 7, 0, 0), late.armed().get(rowid));
        late.ringingEnded();

        f.at(2014, 3, 6, 9, 0, 0);
        AlarmService missed = f.service();
        missed.start();
        missed.check();
        assertEquals("no second ring", 1, f.outlet.rings.size());
        assertEquals(List.of("Missed alarm: pills was due at 2014-03-06 07:00"), f.outlet.notices);
        assertEquals("moves on to its next moment", moment(2014, 3, 7, 7, 0, 0), missed.armed().get(rowid));
    }

    @Test
    public void aClockSetForwardPastTheMomentRingsItOnceAndSettingItBackDoesNotRingItAgain() throws Exception {
        f.at(2014, 3, 5, 6, 58, 0);
        int rowid = f.insert("", ALARM, 2014, 3, E, 7, 0, 0, 1);
        AlarmService service = f.service();
        service.start();
        f.at(2014, 3, 5, 7, 5, 0);
        service.check();
        service.check();
        assertEquals(List.of(rowid), f.outlet.rings);
        service.ringingEnded();
        f.at(2014, 3, 5, 6, 59, 0);
        service.check();
        f.at(2014, 3, 5, 7, 0, 0);
        service.check();
        assertEquals(List.of(rowid), f.outlet.rings);
        assertEquals(moment(2014, 3, 6, 7, 0, 0), service.armed().get(rowid));
    }

    @Test
    public void aChangeOfTimeZoneKeepsTheLocalTime() throws Exception {
        f.clock.zone = ZoneId.of("Europe/Berlin");
        f.at(2014, 3, 5, 5, 0, 0);
        int rowid = f.insert("", ALARM, 2014, 3, E, 7, 0, 0, 1);
        AlarmService service = f.service();
        service.start();
        f.clock.zone = ZoneId.of("Asia/Tokyo"); // the traveller lands; 07:00 Berlin has not come yet
        f.at(2014, 3, 5, 6, 59, 59);
        service.check();
        assertTrue(f.outlet.rings.isEmpty());
        f.at(2014, 3, 5, 7, 0, 0);
        service.check();
        assertEquals(List.of(rowid), f.outlet.rings);
    }

    @Test
    public void daylightSavingTimeRingsByTheLocalClockAndAnHourThatRepeatsRingsOnce() throws Exception {
        f.clock.zone = ZoneId.of("Europe/Berlin");
        f.at(2014, 3, 29, 12, 0, 0);
        int morning = f.insert("", ALARM, 2014, 3, E, 7, 0, 0, 1);
        AlarmService service = f.service();
        service.start();
        // 30 March 2014: clocks go from 02:00 to 03:00; 07:00 is 07:00 CEST, 05:00 UTC.
        f.clock.now = java.time.Instant.parse("2014-03-30T04:59:59Z");
        service.check();
        assertTrue(f.outlet.rings.isEmpty());
        f.clock.now = java.time.Instant.parse("2014-03-30T05:00:00Z");
        service.check();
        assertEquals(List.of(morning), f.outlet.rings);
        service.ringingEnded();
        service.disarm(morning);

        // 26 October 2014: 02:30 comes twice (CEST, then CET); it rings at the first only.
        f.at(2014, 10, 25, 12, 0, 0);
        int night = f.insert("", ALARM, 2014, 10, E, 2, 30, 0, 1);
        service.arm(night);
        f.clock.now = java.time.Instant.parse("2014-10-26T00:30:00Z");
        service.check();
        service.ringingEnded();
        f.clock.now = java.time.Instant.parse("2014-10-26T01:30:00Z");
        service.check();
        assertEquals(List.of(morning, night), f.outlet.rings);
        assertEquals(moment(2014, 10, 27, 2, 30, 0), service.armed().get(night));
    }

    // New York, 1 November 2026: 01:30 comes twice. A two-hour timer resumed at 00:30 EDT is stored as
    // ending at 01:30, and ends at the second one; an alarm at 01:30 still rings at the first.
    @Test
    public void aTimerEndingInARepeatedHourRingsItsLengthAfterItsStart() throws Exception {
        f.clock.zone = ZoneId.of("America/New_York");
        f.clock.now = java.time.Instant.parse("2026-11-01T04:30:00Z");
        int timer = f.insert("tea", 2, 2026, 11, 1, 1, 30, 0, 1);
        int alarm = f.insert("call", ALARM, 2026, 11, 1, 1, 30, 0, 1);
        AlarmService service = f.service();
        service.arm(timer);
        service.arm(alarm);
        f.clock.now = java.time.Instant.parse("2026-11-01T05:30:00Z");
        service.check();
        assertEquals(List.of(alarm), f.outlet.rings);
        service.ringingEnded();
        assertEquals(java.time.Instant.parse("2026-11-01T06:30:00Z"), service.check());
        f.clock.now = java.time.Instant.parse("2026-11-01T06:29:59Z");
        service.check();
        assertEquals("not an hour early", List.of(alarm), f.outlet.rings);
        f.clock.now = java.time.Instant.parse("2026-11-01T06:30:00Z");
        service.check();
        assertEquals(List.of(alarm, timer), f.outlet.rings);
    }

    @Test
    public void aDeletedOrSwitchedOffEntryNeverRings() throws Exception {
        f.at(2014, 3, 5, 6, 0, 0);
        int deleted = f.insert("deleted", ALARM, 2014, 3, E, 7, 0, 0, 1);
        int off = f.insert("off", ALARM, 2014, 3, E, 7, 0, 0, 1);
        int disarmed = f.insert("disarmed", ALARM, 2014, 3, E, 7, 0, 0, 1);
        AlarmService service = f.service();
        service.start();
        f.delete(deleted);
        f.update("onoff = 0", off);
        service.disarm(disarmed);
        f.at(2014, 3, 5, 7, 0, 0);
        service.check();
        assertTrue(f.outlet.rings.isEmpty());
        assertFalse(service.anythingArmed());
        assertNull(service.check());
    }

    @Test
    public void anEntryEditedWhileArmedRingsAtItsNewMomentOnly() throws Exception {
        f.at(2014, 3, 5, 6, 0, 0);
        int rearmed = f.insert("armed again", ALARM, 2014, 3, E, 7, 0, 0, 1);
        int quiet = f.insert("edited behind the service's back", ALARM, 2014, 3, E, 7, 0, 0, 1);
        AlarmService service = f.service();
        service.start();
        f.update("hour24 = 8", rearmed);
        service.arm(rearmed);
        f.update("hour24 = 8, minute = 30", quiet);
        f.at(2014, 3, 5, 7, 0, 0);
        service.check();
        assertTrue(f.outlet.rings.isEmpty());
        f.at(2014, 3, 5, 8, 0, 0);
        service.check();
        assertEquals(List.of(rearmed), f.outlet.rings);
        service.ringingEnded();
        f.at(2014, 3, 5, 8, 30, 0);
        service.check();
        assertEquals(List.of(rearmed, quiet), f.outlet.rings);
    }

    @Test
    public void aRingNobodyAnswersStopsAfterTenMinutesWithANotice() throws Exception {
        f.at(2014, 3, 5, 6, 0, 0);
        int rowid = f.insert("standup", ALARM, 2014, 3, E, 7, 0, 0, 1);
        AlarmService service = f.service();
        service.start();
        f.at(2014, 3, 5, 7, 0, 0);
        service.check();
        f.at(2014, 3, 5, 7, 9, 59);
        assertEquals(LocalDateTime.of(2014, 3, 5, 7, 10, 0).atZone(f.clock.zone).toInstant(), service.check());
        assertEquals(0, f.outlet.stops);
        f.at(2014, 3, 5, 7, 10, 0);
        service.check();
        assertEquals(1, f.outlet.stops);
        assertEquals(List.of("Alarm not answered: standup was due at 2014-03-05 07:00, rang for 10 minutes and stopped"), f.outlet.notices);
        assertEquals(0, service.activity());
        assertEquals(moment(2014, 3, 6, 7, 0, 0), service.armed().get(rowid));
    }

    // Whatever ends a ring puts back what it changed (the volume): the outlet hears of each end once.
    @Test
    public void everyEndOfARingIsReportedOnce() throws Exception {
        f.at(2014, 3, 5, 6, 0, 0);
        int rowid = f.insert("standup", ALARM, 2014, 3, E, 7, 0, 0, 1);
        AlarmService service = f.service();
        service.start();
        String[] ends = {"dismissed", "snoozed", "unanswered", "service stopped"};
        for (int day = 0; day < ends.length; ++day) {
            f.at(2014, 3, 5 + day, 7, 0, 0);
            service.check();
            assertEquals(ends[day], rowid, service.slot());
            switch (ends[day]) {
                case "snoozed" -> {
                    service.snooze(rowid, AlarmService.SNOOZE_SHORT_MINUTES);
                    service.ringingEnded();
                    service.disarm(rowid);
                    service.arm(rowid);
                }
                case "unanswered" -> {
                    f.at(2014, 3, 5 + day, 7, 10, 0);
                    service.check();
                }
                case "service stopped" -> service.stop();
                default -> service.ringingEnded();
            }
            assertEquals(ends[day], java.util.Collections.nCopies(day + 1, rowid), f.outlet.ended);
            assertFalse(ends[day], service.isRinging());
            service.ringingEnded(); // the window closes after it: nothing more to end
            assertEquals(ends[day], day + 1, f.outlet.ended.size());
        }
        AlarmService next = f.service();
        next.start();
        next.check();
        assertEquals("a ring that ended is not taken up again", 4, f.outlet.rings.size());
    }

    // A window that closes as the ring comes, before its screen is up, must not count as a dismissal.
    @Test
    public void aRingIsUnseenUntilItsScreenComesUp() throws Exception {
        f.at(2014, 3, 5, 6, 0, 0);
        f.insert("", ALARM, 2014, 3, 5, 7, 0, 0, 1);
        AlarmService service = f.service();
        service.start();
        assertFalse(service.isRingingUnseen());
        f.at(2014, 3, 5, 7, 0, 0);
        service.check();
        assertTrue(service.isRingingUnseen());
        service.ringingScreenShown();
        assertFalse(service.isRingingUnseen());
        assertTrue(service.isRinging());
    }

    @Test
    public void aSecondDueEntryWaitsForTheEndOfTheRingThenRings() throws Exception {
        f.at(2014, 3, 5, 6, 0, 0);
        int first = f.insert("first", ALARM, 2014, 3, 5, 7, 0, 0, 1);
        int second = f.insert("second", ALARM, 2014, 3, 5, 7, 0, 30, 1);
        AlarmService service = f.service();
        service.start();
        f.at(2014, 3, 5, 7, 1, 0);
        service.check();
        assertEquals(List.of(first), f.outlet.rings);
        f.at(2014, 3, 5, 7, 2, 0);
        service.ringingEnded();
        service.check();
        assertEquals(List.of(first, second), f.outlet.rings);
    }

    @Test
    public void anUnreadableDatabaseLeavesWhatWasArmed() throws Exception {
        f.at(2014, 3, 5, 6, 0, 0);
        int rowid = f.insert("", ALARM, 2014, 3, E, 7, 0, 0, 1);
        AlarmService first = f.service();
        first.start();
        first.check();
        Files.write(f.database, "not a database".getBytes(StandardCharsets.UTF_8));
        AlarmService service = f.service();
        service.start();
        assertEquals(Map.of(rowid, moment(2014, 3, 5, 7, 0, 0)), service.armed());
        f.at(2014, 3, 5, 7, 0, 0);
        service.check();
        assertTrue("cannot be read, so it cannot be checked; it stays due", service.anythingArmed());
    }
}
