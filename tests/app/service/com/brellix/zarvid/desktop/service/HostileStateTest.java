package com.brellix.zarvid.desktop.service;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertTrue;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.time.Instant;
import java.util.Arrays;
import java.util.Collection;
import java.util.List;
import java.util.Random;

import org.junit.After;
import org.junit.Before;
import org.junit.Test;
import org.junit.runner.RunWith;
import org.junit.runners.Parameterized;
import org.junit.runners.Parameterized.Parameters;

/**
 * Whatever the saved state holds, the service starts and every valid entry rings at its moment:
 * a value no run of it can have written is dropped, and costs no other entry its ring.
 */
@RunWith(Parameterized.class)
public class HostileStateTest {
    private static final int E = 99;

    @Parameters(name = "{0}")
    public static Collection<Object[]> cases() {
        byte[] garbage = new byte[4096];
        new Random(26).nextBytes(garbage);
        StringBuilder huge = new StringBuilder();
        while (huge.length() <= ServiceState.MOST_BYTES) {
            huge.append("armed.1=2014-03-05T07:00\n");
        }
        return Arrays.asList(new Object[][] {
            {"garbage", garbage},
            {"huge", bytes(huge.toString())},
            {"far past", bytes("armed.1=1400-01-01T00:00\nrung.1=1400-01-01T07:00\nsnoozed.2=1400-01-01T00:00\n"
                    + "armed.2=1400-01-01T08:00\nringing.2=1400-01-01T07:00\n")},
            {"far future", bytes("armed.1=9999-12-31T07:00\nrung.1=9999-12-31T07:00\nsnoozed.2=9999-12-31T23:59:59\n"
                    + "armed.2=9999-12-31T08:00\nrung.2=9999-12-31T08:00\nringing.1=9999-12-31T07:00\n")},
            {"beyond the calendar", bytes("armed.1=+999999999-12-31T23:59:59\nsnoozed.2=+999999999-12-31T23:59:59\n"
                    + "rung.2=-999999999-01-01T00:00\n")},
            {"a clock two days fast, set right", bytes("armed.1=2014-03-07T07:00\nrung.1=2014-03-07T07:00\n"
                    + "rung.2=2014-03-07T08:00\n")},
            {"wrong types", bytes("armed.1=yes\nrung.1=12\nsnoozed.2=\narmed.x=2014-03-05T07:00\n"
                    + "armed.4294967297=2014-03-05T07:00\nringing.-1=2014-03-05T07:00\narmed=\n=\n\\u00ff\n")},
        });
    }

    private static byte[] bytes(String text) {
        return text.getBytes(StandardCharsets.ISO_8859_1);
    }

    private final byte[] content;
    private ServiceFixture f;

    public HostileStateTest(String what, byte[] content) {
        this.content = content;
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
    public void everyValidEntryRingsOnTime() throws Exception {
        f.at(2014, 3, 5, 6, 0, 0);
        int daily = f.insert("daily", 1, 2014, 3, E, 7, 0, 0, 1);
        int once = f.insert("once", 1, 2014, 3, 5, 8, 0, 0, 1);
        Path file = f.folder.resolve("java").resolve(ServiceState.FILE);
        Files.createDirectories(file.getParent());
        Files.write(file, content);

        AlarmService service = f.service();
        service.start();
        Instant next = service.check();
        assertTrue("no ring before its moment", f.outlet.rings.isEmpty());
        assertEquals(AlarmScheduler.NAP.toMillis(), AlarmScheduler.waitMillis(f.clock.now, Instant.MAX));
        assertTrue("a wait the scheduler can make", AlarmScheduler.waitMillis(f.clock.now, next) > 0);
        f.at(2014, 3, 5, 6, 59, 59);
        service.check();
        assertTrue(f.outlet.rings.isEmpty());
        f.at(2014, 3, 5, 7, 0, 0);
        service.check();
        assertEquals(List.of(daily), f.outlet.rings);
        service.ringingEnded();
        f.at(2014, 3, 5, 8, 0, 0);
        service.check();
        assertEquals(List.of(daily, once), f.outlet.rings);
        service.ringingEnded();
        f.at(2014, 3, 6, 7, 0, 0);
        service.check();
        assertEquals("and the next day again", List.of(daily, once, daily), f.outlet.rings);
    }
}
