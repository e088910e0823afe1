package com.brellix.zarvid.desktop.media;

import static org.junit.Assert.assertEquals;
import static org.junit.Assume.assumeFalse;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.attribute.PosixFilePermissions;
import java.util.ArrayList;
import java.util.List;
import org.junit.Rule;
import org.junit.Test;
import org.junit.rules.TemporaryFolder;

public class SoundListsTest {
    private static final List<String> TONES_IN_ENGLISH = List.of(
            "insertMusic Default alarm | mp3/normal.ogg | 1",
            "insertMusic Sunrise | mp3/tone_sunrise.ogg | 1",
            "insertMusic Tower chimes | mp3/tone_chime.ogg | 1",
            "insertMusic Alarm clock | mp3/tone_beeper.ogg | 1",
            "insertMusic  |  | 1");

    @Rule
    public TemporaryFolder temporary = new TemporaryFolder();

    private static void touch(Path file) throws IOException {
        Files.createDirectories(file.getParent());
        Files.write(file, new byte[] {0});
    }

    private static List<String> expected(List<String> music) {
        List<String> rows = new ArrayList<>(TONES_IN_ENGLISH);
        rows.addAll(music);
        rows.add("insertMusic  |  | 2");
        rows.add("insertMusic  |  | 3");
        return rows;
    }

    @Test
    public void bothListsInOrderWithTheirEndsThenListThree() throws Exception {
        Path music = temporary.newFolder("Music").toPath();
        touch(music.resolve("b-side.MP3"));
        touch(music.resolve("Albums/2019/아침 \"좋은\" 'day'.ogg"));
        touch(music.resolve("Albums/a song.flac"));
        touch(music.resolve("cover.jpg"));
        touch(music.resolve("notes.txt"));
        touch(music.resolve("Albums/.hidden.wav"));
        touch(music.resolve("voice.wav"));
        touch(music.resolve("old.oga"));
        Files.createDirectories(music.resolve("folder.mp3"));
        Files.createSymbolicLink(music.resolve("Albums/loop"), music.resolve("Albums"));
        Files.createSymbolicLink(music.resolve("gone.mp3"), music.resolve("nowhere.mp3"));
        RecordedReports reports = new RecordedReports();
        SoundLists.send(reports, () -> music, 1);
        assertEquals(expected(List.of(
                "insertMusic a song | " + music.resolve("Albums/a song.flac") + " | 2",
                "insertMusic b-side | " + music.resolve("b-side.MP3") + " | 2",
                "insertMusic old | " + music.resolve("old.oga") + " | 2",
                "insertMusic voice | " + music.resolve("voice.wav") + " | 2",
                "insertMusic 아침 \"좋은\" 'day' | " + music.resolve("Albums/2019/아침 \"좋은\" 'day'.ogg") + " | 2")),
                reports.lines());
    }

    @Test
    public void aMissingOrUnknownMusicFolderGivesAnEmptySecondList() {
        Path missing = temporary.getRoot().toPath().resolve("no such folder");
        RecordedReports reports = new RecordedReports();
        SoundLists.send(reports, () -> missing, 1);
        assertEquals(expected(List.of()), reports.lines());

        RecordedReports failing = new RecordedReports();
        SoundLists.send(failing, () -> {
            throw new IllegalStateException("no home folder");
        }, 1);
        assertEquals(expected(List.of()), failing.lines());
    }

    @Test
    public void anUnreadableFolderIsPassedOver() throws Exception {
        Path music = temporary.newFolder("Music").toPath();
        touch(music.resolve("kept.mp3"));
        Path locked = music.resolve("locked");
        touch(locked.resolve("hidden away.mp3"));
        Files.setPosixFilePermissions(locked, PosixFilePermissions.fromString("---------"));
        try {
            assumeFalse("this user reads every folder (root)", Files.isReadable(locked));
            RecordedReports reports = new RecordedReports();
            SoundLists.send(reports, () -> music, 1);
            assertEquals(expected(List.of("insertMusic kept | " + music.resolve("kept.mp3") + " | 2")),
                    reports.lines());
        } finally {
            Files.setPosixFilePermissions(locked, PosixFilePermissions.fromString("rwx------"));
        }
    }

    @Test
    public void theToneNamesFollowTheLanguage() {
        Object[][] cases = {
            {0, "insertMusic 기본 알람 | mp3/normal.ogg | 1"},
            {1, "insertMusic Default alarm | mp3/normal.ogg | 1"},
            {2, "insertMusic 標準アラーム | mp3/normal.ogg | 1"},
        };
        for (Object[] c : cases) {
            RecordedReports reports = new RecordedReports();
            SoundLists.send(reports, () -> null, (Integer) c[0]);
            assertEquals(c[1], reports.lines().get(0));
        }
    }

    @Test
    public void atMostAFewThousandFilesTheFirstByName() throws Exception {
        Path music = temporary.newFolder("Many").toPath();
        for (int i = 0; i < MusicScanner.MOST_FILES + 5; ++i) {
            touch(music.resolve(String.format("track %05d.mp3", i)));
        }
        List<MusicScanner.Found> found = MusicScanner.scan(music);
        assertEquals(3000, found.size());
        assertEquals("track 00000", found.get(0).name());
        assertEquals("track 02999", found.get(2999).name());
    }
}
