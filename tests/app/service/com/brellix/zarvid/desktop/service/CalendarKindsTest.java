package com.brellix.zarvid.desktop.service;

import static org.junit.Assert.assertEquals;

import java.time.LocalDateTime;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collection;
import java.util.Collections;
import java.util.List;
import java.util.Optional;

import org.junit.After;
import org.junit.Before;
import org.junit.Test;
import org.junit.runner.RunWith;
import org.junit.runners.Parameterized;
import org.junit.runners.Parameterized.Parameters;

/** Arming an entry of each repeat kind gives the moment the core computes (worked out by hand). */
@RunWith(Parameterized.class)
public class CalendarKindsTest {
    private static final int E = 99;
    private static final int L = 98;

    @Parameters(name = "{0}")
    public static Collection<Object[]> cases() {
        // Now is Wednesday 5 March 2014, 09:00:00.
        return Arrays.asList(new Object[][] {
            {"one-shot", new int[] {1, 2014, 3, 6, 7, 30, 0}, null, "2014-03-06T07:30"},
            {"running timer", new int[] {2, 2014, 3, 5, 10, 0, 0}, null, "2014-03-05T10:00"},
            {"hourly", new int[] {1, 2014, 3, 5, E, 20, 0}, null, "2014-03-05T09:20"},
            {"weekdays Friday", new int[] {1, 2014, 3, 5, 8, 0, 0}, new int[] {0, 0, 0, 0, 0, 1, 0}, "2014-03-07T08:00"},
            {"daily", new int[] {1, 2014, 3, E, 7, 0, 0}, null, "2014-03-06T07:00"},
            {"monthly last day", new int[] {1, 2014, E, L, 8, 0, 0}, null, "2014-03-31T08:00"},
            {"monthly on the 4th", new int[] {1, 2014, E, 4, 8, 0, 0}, null, "2014-04-04T08:00"},
            {"annual 1 March", new int[] {1, E, 3, 1, 8, 0, 0}, null, "2015-03-01T08:00"},
            {"paused timer", new int[] {2, 0, 0, 0, 0, 0, 0}, null, null},
            {"weekday mode, no day set", new int[] {1, 2014, 3, 5, 8, 0, 0}, new int[7], null},
        });
    }

    private final int[] fields;
    private final int[] weekdays;
    private final String expected;
    private ServiceFixture f;

    public CalendarKindsTest(String what, int[] fields, int[] weekdays, String expected) {
        this.fields = fields;
        this.weekdays = weekdays;
        this.expected = expected;
    }

    @Before
    public void setUp() throws Exception {
        f = new ServiceFixture();
    }

    @After
    public void tearDown() throws Exception {
        f.close();
    }

    @Test
    public void armedAtTheCoresMoment() throws Exception {
        f.at(2014, 3, 5, 9, 0, 0);
        int[] days = weekdays == null ? new int[0] : weekdays;
        int rowid = f.insert("", fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6], 1, days);
        AlarmService service = f.service();
        service.arm(rowid);
        LocalDateTime armed = service.armed().get(rowid);
        assertEquals(expected, armed == null ? null : armed.toString());
    }

    // What the calendar remembers during a re-arm never changes an answer: moments asked forward in uneven
    // steps (on, between and just before occurrences, each twice), then back, then far jumps and one outside
    // the calendar's years, against the core's own.
    @Test
    public void aRememberedAnswerIsTheCoresAnswer() {
        int[] days = weekdays == null ? new int[7] : weekdays;
        AlarmEntry entry = new AlarmEntry(1, "", fields[0], weekdays == null ? 0 : 1, fields[1], fields[2], fields[3],
                fields[4], fields[5], fields[6], days, 1);
        List<LocalDateTime> asked = new ArrayList<>();
        LocalDateTime moment = LocalDateTime.of(2014, 3, 1, 0, 0, 0);
        for (int step = 0; step < 400; ++step) {
            moment = moment.plusSeconds(1 + (step * 7919L) % 20000);
            asked.add(moment);
        }
        List<LocalDateTime> forward = new ArrayList<>(asked);
        Collections.reverse(asked);
        asked.addAll(0, forward);
        asked.addAll(List.of(LocalDateTime.of(2016, 2, 29, 8, 0), LocalDateTime.of(2014, 3, 5, 9, 0),
                LocalDateTime.of(2013, 12, 31, 23, 59, 59), LocalDateTime.of(1399, 12, 31, 23, 59, 59),
                LocalDateTime.of(2014, 3, 5, 9, 0)));
        List<Optional<LocalDateTime>> core = new ArrayList<>();
        for (LocalDateTime at : asked) {
            core.add(RingCalendar.nextRingAfter(entry, at));
            core.add(RingCalendar.nextRingAfter(entry, at));
            core.add(RingCalendar.nextRingAfter(entry, core.get(core.size() - 1).orElse(at).minusSeconds(1)));
        }
        List<Optional<LocalDateTime>> remembered = new ArrayList<>();
        CalendarAnswers.remembering(() -> {
            for (LocalDateTime at : asked) {
                remembered.add(RingCalendar.nextRingAfter(entry, at));
                remembered.add(RingCalendar.nextRingAfter(entry, at));
                remembered.add(RingCalendar.nextRingAfter(entry,
                        remembered.get(remembered.size() - 1).orElse(at).minusSeconds(1)));
            }
        });
        assertEquals(core, remembered);
    }
}
