package com.brellix.zarvid.desktop.service;

import static org.junit.Assert.assertArrayEquals;
import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertTrue;

import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.time.LocalDateTime;
import java.util.List;
import java.util.Map;

import org.junit.After;
import org.junit.Before;
import org.junit.Test;

/**
 * A data folder as the release before this one leaves it (database, service state, the volume to put
 * back) opens with every entry armed as it was, its snooze kept, nothing rung or told, and the files
 * as they were.
 */
public class ReleaseFolderTest {
    private ServiceFixture f;
    private Path fixture;

    @Before
    public void setUp() throws Exception {
        f = new ServiceFixture();
        fixture = Path.of(System.getProperty("zarvid.serviceFixtures"), "release-folder");
        Files.copy(fixture.resolve("databases/zarvid.sqlite"), f.database, StandardCopyOption.REPLACE_EXISTING);
        Files.createDirectories(f.folder.resolve("java"));
        for (String name : new String[] {ServiceState.FILE, "volume-restore.properties"}) {
            Files.copy(fixture.resolve("java").resolve(name), f.folder.resolve("java").resolve(name));
        }
    }

    @After
    public void tearDown() throws Exception {
        f.close();
    }

    private static LocalDateTime moment(int month, int day, int hour, int minute) {
        return LocalDateTime.of(2014, month, day, hour, minute);
    }

    @Test
    public void everyEntryIsArmedAsBefore() throws Exception {
        f.at(2014, 3, 5, 9, 5, 0);
        AlarmService service = f.service();
        service.start();
        service.check();
        assertEquals(Map.of(1, moment(3, 6, 7, 0), 2, moment(3, 8, 9, 30), 3, moment(3, 7, 8, 0), 4,
                moment(3, 5, 12, 0), 7, moment(3, 31, 10, 0)), service.armed());
        assertEquals(Map.of(1, moment(3, 5, 9, 10)), service.snoozed());
        assertTrue(f.outlet.rings.isEmpty());
        assertTrue(f.outlet.notices.isEmpty());
        for (String name : new String[] {ServiceState.FILE, "volume-restore.properties"}) {
            assertArrayEquals(name + " as it was", Files.readAllBytes(fixture.resolve("java").resolve(name)),
                    Files.readAllBytes(f.folder.resolve("java").resolve(name)));
        }

        f.at(2014, 3, 5, 9, 10, 0);
        service.check();
        assertEquals("the snooze", List.of(1), f.outlet.rings);
        service.ringingEnded();
        f.at(2014, 3, 5, 12, 0, 0);
        service.check();
        assertEquals("the timer", List.of(1, 4), f.outlet.rings);
    }

    // The newer key goes in beside what the file held, and a start after it keeps both.
    @Test
    public void aSkipIsSavedBesideEverythingTheFileHeld() throws Exception {
        f.at(2014, 3, 5, 9, 5, 0);
        AlarmService service = f.service();
        service.start();
        assertEquals(Skip.Outcome.SKIPPED, service.skip(1).outcome());
        Path state = f.folder.resolve("java").resolve(ServiceState.FILE);
        List<String> lines = Files.readAllLines(state);
        for (String line : Files.readAllLines(fixture.resolve("java").resolve(ServiceState.FILE))) {
            assertTrue(line, line.startsWith("armed.1=") || lines.contains(line));
        }
        assertTrue(lines.contains("armed.1=2014-03-07T07:00"));
        assertTrue(lines.contains("skipped.1=2014-03-06T07:00"));

        AlarmService restarted = f.service();
        restarted.start();
        restarted.check();
        assertEquals(Map.of(1, moment(3, 7, 7, 0), 2, moment(3, 8, 9, 30), 3, moment(3, 7, 8, 0), 4,
                moment(3, 5, 12, 0), 7, moment(3, 31, 10, 0)), restarted.armed());
        assertEquals(Map.of(1, moment(3, 5, 9, 10)), restarted.snoozed());
        assertEquals(lines, Files.readAllLines(state));
    }
}
