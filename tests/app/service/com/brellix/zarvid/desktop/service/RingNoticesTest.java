package com.brellix.zarvid.desktop.service;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertFalse;
import static org.junit.Assert.assertNull;
import static org.junit.Assert.assertTrue;

import com.brellix.zarvid.desktop.Notice;

import java.nio.file.Files;
import java.time.LocalDate;
import java.time.LocalDateTime;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;

import org.junit.After;
import org.junit.Before;
import org.junit.Test;

/**
 * The service's notices with a recording outlet in the notifier's place: what is shown for a ring,
 * a snooze, a missed or unanswered ring and a coming repeat, and that each answer does what the
 * ringing screen's gesture does.
 */
public class RingNoticesTest {
    private static final int ALARM = 1;
    private static final int TIMER = 2;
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

    private static List<String> actionIds(Notice notice) {
        return notice.actions().stream().map(Notice.Action::id).toList();
    }

    private AlarmService ringing(ServiceFixture fixture, String memo) throws Exception {
        fixture.at(2014, 3, 5, 6, 0, 0);
        int rowid = fixture.insert(memo, ALARM, 2014, 3, E, 7, 0, 0, 1);
        AlarmService service = fixture.service();
        service.start();
        fixture.at(2014, 3, 5, 7, 0, 0);
        service.check();
        assertEquals(List.of(rowid), fixture.outlet.rings);
        fixture.at(2014, 3, 5, 7, 0, 30);
        return service;
    }

    @Test
    public void aRingIsShownCriticalAndResidentWithItsThreeAnswers() throws Exception {
        ringing(f, "wake up");
        Notice notice = f.outlet.showing.get("ring.1");
        assertEquals("wake up is ringing", notice.summary());
        assertEquals("07:00", notice.body());
        assertEquals(List.of("Snooze 5 min", "Snooze 10 min", "Dismiss"),
                notice.actions().stream().map(Notice.Action::label).toList());
        assertTrue(notice.critical());
        assertTrue(notice.resident());
    }

    // Told by the ringing screen: the same notice in its place, saying so; nothing for what does not ring.
    @Test
    public void aRingWithoutASoundDeviceSaysSoInItsNotice() throws Exception {
        AlarmService service = ringing(f, "wake up");
        service.ringUnheard(2);
        assertEquals("another entry's word changes nothing", "07:00", f.outlet.showing.get("ring.1").body());

        service.ringUnheard(1);
        Notice notice = f.outlet.showing.get("ring.1");
        assertEquals("07:00\nNo sound device: ringing without sound.", notice.body());
        assertEquals("wake up is ringing", notice.summary());
        assertEquals(List.of(ServiceNotices.SNOOZE_SHORT, ServiceNotices.SNOOZE_LONG, ServiceNotices.DISMISS),
                actionIds(notice));
        assertTrue(notice.critical() && notice.resident());
        f.outlet.choose("ring.1", ServiceNotices.SNOOZE_SHORT);
        assertEquals("its answers still answer the ring", Map.of(1, LocalDateTime.of(2014, 3, 5, 7, 5, 30)),
                service.snoozed());

        int shown = f.outlet.shown.size();
        service.ringUnheard(1);
        assertEquals("a ring that is over is not shown again", shown, f.outlet.shown.size());
        assertFalse(f.outlet.showing.containsKey("ring.1"));
    }

    // Each answer on the notice against the ringing screen's gesture on a twin data folder:
    // the same state file, the same snooze, the ring ended once with its volume put back.
    @Test
    public void eachAnswerDoesWhatTheRingingScreensGestureDoes() throws Exception {
        Object[][] answers = {{ServiceNotices.SNOOZE_SHORT, 5}, {ServiceNotices.SNOOZE_LONG, 10},
            {ServiceNotices.DISMISS, 0}};
        for (Object[] answer : answers) {
            String id = (String) answer[0];
            int minutes = (Integer) answer[1];
            try (ServiceFixture screen = new ServiceFixture(); ServiceFixture notice = new ServiceFixture()) {
                AlarmService byScreen = ringing(screen, "wake up");
                if (minutes > 0) {
                    byScreen.snooze(1, minutes);
                }
                byScreen.ringingEnded();

                AlarmService byNotice = ringing(notice, "wake up");
                notice.outlet.choose("ring.1", id);

                assertEquals(id, Files.readString(screen.folder.resolve("java/service.properties")),
                        Files.readString(notice.folder.resolve("java/service.properties")));
                assertEquals(id, byScreen.snoozed(), byNotice.snoozed());
                assertEquals(id, List.of(1), notice.outlet.ended);
                assertEquals(id + ": the window closed", 1, notice.outlet.stops);
                assertFalse(id, byNotice.isRinging());
                assertEquals(id, 0, byNotice.activity());
                for (ServiceFixture each : new ServiceFixture[] {screen, notice}) {
                    assertTrue(id + ": the ring's notice withdrawn", each.outlet.withdrawn.contains("ring.1"));
                    assertEquals(id, minutes > 0, each.outlet.showing.containsKey("snooze.1"));
                }
                // The window closing afterwards ends nothing more.
                byNotice.ringingEnded();
                assertEquals(id, List.of(1), notice.outlet.ended);
            }
        }
    }

    @Test
    public void aSnoozeIsShownUntilItsTimeAndItsDismissTakesItBack() throws Exception {
        AlarmService service = ringing(f, "wake up");
        f.outlet.choose("ring.1", ServiceNotices.SNOOZE_LONG);
        Notice snooze = f.outlet.showing.get("snooze.1");
        assertEquals("wake up", snooze.summary());
        assertEquals("snoozed until 07:10", snooze.body());
        assertEquals(List.of(ServiceNotices.DISMISS), actionIds(snooze));

        f.outlet.choose("snooze.1", ServiceNotices.DISMISS);
        assertEquals(Map.of(), service.snoozed());
        assertFalse(Files.readString(f.folder.resolve("java/service.properties")).contains("snoozed."));
        f.at(2014, 3, 5, 7, 10, 30);
        service.check();
        assertEquals("no second ring", 1, f.outlet.rings.size());
    }

    @Test
    public void aSnoozeThatComesRingsAndItsNoticeGoes() throws Exception {
        AlarmService service = ringing(f, "wake up");
        f.outlet.choose("ring.1", ServiceNotices.SNOOZE_SHORT);
        f.at(2014, 3, 5, 7, 5, 30);
        service.check();
        assertEquals(List.of(1, 1), f.outlet.rings);
        assertFalse(f.outlet.showing.containsKey("snooze.1"));
        assertTrue(f.outlet.showing.containsKey("ring.1"));
    }

    // Missed by more than the late limit: told, and snoozed from the notice while at most an hour late.
    @Test
    public void aMissedRingOffersItsSnoozeForAnHour() throws Exception {
        int[][] cases = {{16, 1}, {60, 1}, {61, 0}, {180, 0}};
        for (int[] c : cases) {
            try (ServiceFixture late = new ServiceFixture()) {
                late.at(2014, 3, 5, 6, 0, 0);
                int rowid = late.insert("pills", ALARM, 2014, 3, E, 7, 0, 0, 1);
                late.service().start();
                LocalDateTime now = LocalDateTime.of(2014, 3, 5, 7, 0).plusMinutes(c[0]);
                late.at(2014, 3, 5, now.getHour(), now.getMinute(), 0);
                AlarmService service = late.service();
                service.start();
                service.check();
                String what = c[0] + " minutes late";
                assertEquals(what, List.of("Missed alarm: pills was due at 2014-03-05 07:00"), late.outlet.notices);
                Notice notice = late.outlet.showing.get("missed." + rowid);
                assertEquals(what, c[1] == 1 ? List.of(ServiceNotices.SNOOZE_LONG) : List.of(), actionIds(notice));
                if (c[1] == 1) {
                    late.outlet.choose("missed." + rowid, ServiceNotices.SNOOZE_LONG);
                    assertEquals(what, Map.of(rowid, now.plusMinutes(10)), service.snoozed());
                    // Told once: a restart neither tells it again nor loses the snooze.
                    AlarmService restarted = late.service();
                    restarted.start();
                    restarted.check();
                    assertEquals(what, 1, late.outlet.notices.size());
                    late.at(2014, 3, 5, now.getHour(), now.getMinute() + 10, 0);
                    restarted.check();
                    assertEquals(what, List.of(rowid), late.outlet.rings);
                }
            }
        }
    }

    // Rings missed at one start: a few are told one by one, more in one notice naming the earliest; either
    // way each is told once. Entered latest first, so that the rowids' order is not the times'.
    @Test
    public void manyRingsMissedAtOneStartAreToldInOneNoticeOnce() throws Exception {
        for (int count : new int[] {1, 3, 4, 12, 40}) {
            try (ServiceFixture late = new ServiceFixture()) {
                late.at(2014, 3, 5, 6, 0, 0);
                for (int minute = count; minute >= 1; --minute) {
                    late.insert("m" + minute, ALARM, 2014, 3, E, 7, minute, 0, 1);
                }
                late.service().start();
                late.at(2014, 3, 5, 9, 0, 0);
                AlarmService service = late.service();
                service.start();
                service.check();

                List<String> expected = new ArrayList<>();
                if (count <= 3) {
                    for (int minute = 1; minute <= count; ++minute) {
                        expected.add("Missed alarm: m" + minute + " was due at 2014-03-05 07:0" + minute);
                    }
                } else {
                    expected.add(count + " alarms were missed: m1 at 2014-03-05 07:01\nm2 at 2014-03-05 07:02\n"
                            + "m3 at 2014-03-05 07:03\nand " + (count - 3) + " more");
                }
                String what = count + " missed";
                assertEquals(what, expected, late.outlet.notices);
                assertEquals(what, List.of(), late.outlet.rings);

                AlarmService restarted = late.service();
                restarted.start();
                restarted.check();
                late.at(2014, 3, 5, 9, 30, 0);
                restarted.check();
                assertEquals(what + ": nothing is told again", expected, late.outlet.notices);
                assertEquals(what, count, restarted.armed().size());
                assertTrue(what + ": each is armed for tomorrow", restarted.armed().values().stream()
                        .allMatch(moment -> moment.toLocalDate().equals(LocalDate.of(2014, 3, 6))));
            }
        }
    }

    // A ring due now comes first; what was missed before it is still told, in one notice.
    @Test
    public void aRingDueAmongManyMissedRingsStillRings() throws Exception {
        f.at(2014, 3, 5, 6, 0, 0);
        for (int minute = 1; minute <= 5; ++minute) {
            f.insert("m" + minute, ALARM, 2014, 3, E, 7, minute, 0, 1);
        }
        int now = f.insert("now", ALARM, 2014, 3, E, 9, 0, 0, 1);
        f.service().start();
        f.at(2014, 3, 5, 9, 0, 0);
        AlarmService service = f.service();
        service.start();
        service.check();
        assertEquals(List.of(now), f.outlet.rings);
        assertEquals(List.of("5 alarms were missed: m1 at 2014-03-05 07:01\nm2 at 2014-03-05 07:02\n"
                + "m3 at 2014-03-05 07:03\nand 2 more"), f.outlet.notices);
        assertEquals(now, service.slot());
    }

    @Test
    public void anUnansweredRingIsToldWithItsTimeAndMayBeSnoozed() throws Exception {
        AlarmService service = ringing(f, "standup");
        f.at(2014, 3, 5, 7, 10, 0);
        service.check();
        assertEquals(List.of("Alarm not answered: standup was due at 2014-03-05 07:00, rang for 10 minutes and stopped"),
                f.outlet.notices);
        assertTrue(f.outlet.withdrawn.contains("ring.1"));
        f.outlet.choose("missed.1", ServiceNotices.SNOOZE_LONG);
        assertEquals(Map.of(1, LocalDateTime.of(2014, 3, 5, 7, 20)), service.snoozed());
    }

    @Test
    public void aRepeatingAlarmIsAnnouncedAnHourAheadAndSkippedFromThere() throws Exception {
        f.at(2014, 3, 5, 5, 0, 0);
        int rowid = f.insert("gym", ALARM, 2014, 3, E, 7, 0, 0, 1);
        AlarmService service = f.service();
        service.arm(rowid);
        assertEquals("wakes for the announcement", LocalDateTime.of(2014, 3, 5, 6, 0).atZone(f.clock.zone).toInstant(),
                service.check());
        assertNull(f.outlet.showing.get("upcoming." + rowid));
        f.at(2014, 3, 5, 6, 0, 0);
        service.check();
        f.at(2014, 3, 5, 6, 30, 0);
        service.check();
        List<Notice> announced = f.outlet.shown.stream().filter(n -> n.key().equals("upcoming." + rowid)).toList();
        assertEquals("once", 1, announced.size());
        assertEquals("Upcoming alarm", announced.get(0).summary());
        assertEquals("gym rings at 07:00", announced.get(0).body());

        int withdrawn = f.outlet.withdrawn.size();
        f.outlet.choose("upcoming." + rowid, ServiceNotices.SKIP);
        Notice answer = f.outlet.showing.get("upcoming." + rowid);
        assertEquals("Skipped: next ring Thu 07:00", answer.body());
        assertEquals("the answer takes the offer's place", List.of(),
                f.outlet.withdrawn.subList(withdrawn, f.outlet.withdrawn.size()));
        assertEquals(List.of(), answer.actions());
        assertEquals(LocalDateTime.of(2014, 3, 6, 7, 0), service.armed().get(rowid));
        f.at(2014, 3, 5, 7, 0, 0);
        service.check();
        assertTrue(f.outlet.rings.isEmpty());
    }

    // Set less than an hour ahead, a timer, or a one-shot: nothing is announced; the next day's ring is.
    @Test
    public void onlyARepeatingAlarmSetAnHourAheadIsAnnounced() throws Exception {
        f.at(2014, 3, 5, 6, 30, 0);
        int daily = f.insert("soon", ALARM, 2014, 3, E, 7, 0, 0, 1);
        int timer = f.insert("tea", TIMER, 2014, 3, 5, 9, 0, 0, 1);
        int once = f.insert("dentist", ALARM, 2014, 3, 5, 9, 0, 0, 1);
        AlarmService service = f.service();
        for (int rowid : new int[] {daily, timer, once}) {
            service.arm(rowid);
        }
        for (int[] t : new int[][] {{6, 30}, {6, 59}, {8, 0}, {8, 30}}) {
            f.at(2014, 3, 5, t[0], t[1], 0);
            service.check();
            if (service.isRinging()) {
                service.ringingEnded();
            }
        }
        assertTrue(f.outlet.shown.stream().noneMatch(n -> n.key().startsWith("upcoming.")));
        f.at(2014, 3, 6, 6, 0, 0);
        service.check();
        assertTrue(f.outlet.showing.containsKey("upcoming." + daily));
    }

    @Test
    public void switchingAnEntryOffWithdrawsWhatItsNoticesOffered() throws Exception {
        AlarmService service = ringing(f, "wake up");
        f.outlet.choose("ring.1", ServiceNotices.SNOOZE_SHORT);
        f.update("onoff = 0", 1);
        service.disarm(1);
        assertFalse(f.outlet.showing.containsKey("snooze.1"));
        assertEquals(Map.of(), service.snoozed());
    }
}
