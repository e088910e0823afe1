package com.brellix.zarvid.desktop.service;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertFalse;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.attribute.FileTime;
import java.time.LocalDateTime;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;

import org.junit.After;
import org.junit.Before;
import org.junit.Test;

/** The state kept between runs, and the words a later start sends to the running instance. */
public class ServiceStateTest {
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
    public void whatIsSavedIsReadBackAndNoTemporaryFileStays() throws Exception {
        ServiceState state = new ServiceState(f.folder);
        state.armed.put(4, LocalDateTime.of(2014, 3, 6, 7, 0));
        state.snoozed.put(4, LocalDateTime.of(2014, 3, 5, 7, 5));
        state.rung.put(9, LocalDateTime.of(2014, 3, 5, 7, 0));
        state.save();
        ServiceState again = new ServiceState(f.folder);
        again.load();
        assertEquals(Map.of(4, LocalDateTime.of(2014, 3, 6, 7, 0)), again.armed);
        assertEquals(Map.of(4, LocalDateTime.of(2014, 3, 5, 7, 5)), again.snoozed);
        assertEquals(Map.of(9, LocalDateTime.of(2014, 3, 5, 7, 0)), again.rung);
        assertFalse(Files.exists(f.folder.resolve(ServiceState.FILE + ".tmp")));
    }

    @Test
    public void theFileIsWrittenOnlyWhenTheStateChanges() throws Exception {
        Path file = f.folder.resolve(ServiceState.FILE);
        ServiceState state = new ServiceState(f.folder);
        state.armed.put(4, LocalDateTime.of(2014, 3, 6, 7, 0));
        state.save();
        assertEquals("#zarvid alarm service\narmed.4=2014-03-06T07:00\n",
                new String(Files.readAllBytes(file), StandardCharsets.ISO_8859_1));
        FileTime old = FileTime.fromMillis(1_000_000_000_000L);
        Files.setLastModifiedTime(file, old);
        ServiceState later = new ServiceState(f.folder);
        later.load();
        later.save();
        assertEquals("a start that changes nothing leaves the file alone", old, Files.getLastModifiedTime(file));
        later.snoozed.put(4, LocalDateTime.of(2014, 3, 6, 7, 10));
        later.save();
        assertEquals("#zarvid alarm service\narmed.4=2014-03-06T07:00\nsnoozed.4=2014-03-06T07:10\n",
                new String(Files.readAllBytes(file), StandardCharsets.ISO_8859_1));
    }

    @Test
    public void aDamagedLineIsDroppedAndTheRestKept() throws Exception {
        Path file = f.folder.resolve(ServiceState.FILE);
        Files.write(file, ("armed.4=2014-03-06T07:00\narmed.x=2014-03-06T07:00\nsnoozed.5=tomorrow\n"
                + "other.6=2014-03-06T07:00\nrung.7=2014-03-05T07:00\n").getBytes(StandardCharsets.ISO_8859_1));
        ServiceState state = new ServiceState(f.folder);
        state.load();
        assertEquals(Map.of(4, LocalDateTime.of(2014, 3, 6, 7, 0)), state.armed);
        assertEquals(Map.of(), state.snoozed);
        assertEquals(Map.of(7, LocalDateTime.of(2014, 3, 5, 7, 0)), state.rung);
    }

    @Test
    public void theInstanceSocketKnowsTwoWordsAndIgnoresTheRest() {
        List<String> heard = new ArrayList<>();
        InstanceServer server = new InstanceServer(f.folder.resolve("unused.sock"), new InstanceServer.Commands() {
            @Override
            public void show() {
                heard.add("show");
            }

            @Override
            public void quit() {
                heard.add("quit");
            }
        });
        for (String word : new String[] {"show", "quit", "rm -rf ~", ""}) {
            server.handle(word);
        }
        assertEquals(List.of("show", "quit"), heard);
    }
}
