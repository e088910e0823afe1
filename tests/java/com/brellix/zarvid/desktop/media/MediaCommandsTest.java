package com.brellix.zarvid.desktop.media;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertTrue;

import com.brellix.zarvid.BuildInfo;
import com.brellix.zarvid.CommandCode;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.stream.Collectors;
import org.junit.Before;
import org.junit.Rule;
import org.junit.Test;
import org.junit.rules.TemporaryFolder;

/** The codes and calls as the host hands them over, without a display (zarvid.noWindows). */
public class MediaCommandsTest {
    @Rule
    public TemporaryFolder temporary = new TemporaryFolder();

    private final RecordedReports reports = new RecordedReports();
    private final List<String> ran = new ArrayList<>();
    private final List<String> threads = new ArrayList<>();
    private Path music;
    private MediaCommands media;

    @Before
    public void makeMedia() throws Exception {
        music = temporary.newFolder("Music").toPath();
        Files.write(music.resolve("Wake up.ogg"), new byte[] {0});
        CommandRunner programs = command -> {
            synchronized (ran) {
                ran.add(String.join(" ", command));
            }
            return command.get(0).equals("xdg-user-dir") ? music + "\n" : null;
        };
        Path home = temporary.getRoot().toPath();
        media = new MediaCommands(new Reports() {
            @Override
            public void insertMusic(String name, String file, int listNumber) {
                synchronized (threads) {
                    threads.add(Thread.currentThread().getName());
                }
                reports.insertMusic(name, file, listNumber);
            }

            @Override
            public void musicComplete(String path, String name) {
                reports.musicComplete(path, name);
            }

            @Override
            public void character(String name) {
                reports.character(name);
            }

            @Override
            public void toast(String text) {
                reports.toast(text);
            }
        }, programs, new RingVolume(new SinkVolume(programs, home.resolve("java"))), home, () -> { });
    }

    @Test
    public void onlyTheMediaCodesAreTaken() {
        // 8 and 9 run programs: the next test.
        int[][] cases = {
            // code, taken
            {0, 0}, {1, 0}, {2, 0}, {3, 0}, {7, 0}, {4, 0}, {6, 0}, {11, 0}, {-1, 0},
            {5, 1}, {10, 1},
        };
        for (int[] c : cases) {
            assertEquals("code " + c[0], c[1] == 1, media.handle(0, c[0]));
        }
        assertEquals(List.of("toast Zarvid " + BuildInfo.VERSION, "toast This needs a display."), reports.lines());
    }

    @Test
    public void thePageAndTheRingingVolumeRunTheirProgramsOffTheCallersThread() throws Exception {
        assertTrue(media.handle(0, CommandCode.RATE_APP));
        assertTrue(media.handle(0, CommandCode.RINGING_VOLUME));
        media.drain();
        assertTrue(ran.toString(), ran.contains("xdg-open " + ProjectPage.URL));
        assertTrue(ran.toString(), ran.contains("pactl get-default-sink"));
        assertEquals(List.of("toast Cannot open the web page (no xdg-open)."), reports.lines());
    }

    @Test
    public void theSoundListsComeFromTheMediaThread() throws Exception {
        media.soundLists();
        media.drain();
        List<String> lines = reports.lines();
        assertEquals(8, lines.size());
        assertEquals("insertMusic Wake up | " + music.resolve("Wake up.ogg") + " | 2", lines.get(5));
        assertEquals("insertMusic  |  | 3", lines.get(7));
        assertEquals(List.of("zarvid-media"), threads.stream().distinct().collect(Collectors.toList()));
    }
}
