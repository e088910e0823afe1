package com.brellix.zarvid.desktop.media;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertFalse;
import static org.junit.Assert.assertNotEquals;
import static org.junit.Assert.assertTrue;
import static org.junit.Assume.assumeFalse;

import java.io.File;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.concurrent.atomic.AtomicReference;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import java.util.stream.Collectors;
import java.util.stream.Stream;
import javax.sound.sampled.AudioSystem;
import javax.sound.sampled.Line;
import javax.sound.sampled.LineUnavailableException;
import javax.sound.sampled.TargetDataLine;
import org.junit.Rule;
import org.junit.Test;
import org.junit.rules.TemporaryFolder;

public class RecorderTest {
    private static final Pattern COMPLETE =
            Pattern.compile("musicComplete /sdcard/\\.tovilo_alarm/(voice_\\d{8}_\\d{6}(_\\d+)?\\.wav) \\| (.*)");

    @Rule
    public TemporaryFolder temporary = new TemporaryFolder();

    private final RecordedReports reports = new RecordedReports();

    private Recorder recorder(Path folder, LineSource lines, StopControl control, long limitSeconds) {
        return new Recorder(lines, folder, reports, () -> control, limitSeconds);
    }

    private static List<String> files(Path folder) throws IOException {
        try (Stream<Path> names = Files.list(folder)) {
            return names.map(p -> p.getFileName().toString()).sorted().collect(Collectors.toList());
        }
    }

    /** The recorded file's name from the completion report, checked against the shown name. */
    private String completedName(String line) {
        Matcher m = COMPLETE.matcher(line);
        assertTrue(line, m.matches());
        assertEquals("the shown name is the file's", m.group(1), m.group(3));
        return m.group(1);
    }

    @Test
    public void withoutAMicrophoneAnEmptyPathComesAtOnceThenListThreeAndAReason() throws Exception {
        Object[][] cases = {
            {new IllegalArgumentException("No line matching interface TargetDataLine is supported."),
                "toast No microphone found: cannot record."},
            {new LineUnavailableException("Device or resource busy"),
                "toast The microphone is in use by another program."},
            // A sound provider that fails in a way of its own.
            {new IllegalStateException("mixer went away"), "toast The recording could not be saved."},
        };
        for (Object[] c : cases) {
            RecordedReports seen = new RecordedReports();
            Path folder = temporary.newFolder().toPath();
            Exception failure = (Exception) c[0];
            Recorder r = new Recorder(() -> {
                if (failure instanceof LineUnavailableException) {
                    throw (LineUnavailableException) failure;
                }
                throw (RuntimeException) failure;
            }, folder, seen, () -> StopControl.NONE, Recorder.LIMIT_SECONDS);
            r.toggle();
            assertFalse(r.isRecording());
            assertEquals(List.of("musicComplete  | ", "insertMusic  |  | 3", (String) c[1]), seen.lines());
            assertEquals(List.of(), files(folder));
        }
    }

    @Test
    public void withoutAnyCaptureDeviceTheRealMicrophoneSaysSo() throws Exception {
        assumeFalse("this machine has a capture device",
                AudioSystem.getTargetLineInfo(new Line.Info(TargetDataLine.class)).length > 0);
        Path folder = temporary.newFolder().toPath();
        Recorder r = recorder(folder, new Microphone(), StopControl.NONE, 600);
        r.toggle();
        assertEquals(List.of("musicComplete  | ", "insertMusic  |  | 3", "toast No microphone found: cannot record."),
                reports.lines());
    }

    @Test
    public void aFolderThatCannotBeMadeFailsTheSameWay() throws Exception {
        File blocker = temporary.newFile("taken");
        Recorder r = recorder(blocker.toPath().resolve(".tovilo_alarm"), () -> new FakeLine(1), StopControl.NONE, 600);
        r.toggle();
        assertEquals(List.of("musicComplete  | ", "insertMusic  |  | 3", "toast The recording could not be saved."),
                reports.lines());
    }

    @Test
    public void theSecondCallStopsAndTheWavHoldsWhatTheLineGave() throws Exception {
        Path folder = temporary.newFolder().toPath();
        Files.write(folder.resolve(".voice-left-by-a-crash.wav.part"), new byte[] {1, 2, 3});
        FakeLine line = new FakeLine(3);
        Recorder r = recorder(folder, () -> line, StopControl.NONE, 600);
        r.toggle();
        line.awaitGiven();
        assertTrue(r.isRecording());
        List<String> during = files(folder);
        assertEquals("while it records only a hidden temporary file exists: " + during, 1, during.size());
        assertTrue(during.get(0), during.get(0).startsWith(".voice-") && during.get(0).endsWith(".wav.part"));
        assertFalse("the crash's leftover is gone", during.contains(".voice-left-by-a-crash.wav.part"));

        r.toggle();
        r.awaitEnd();
        assertFalse(r.isRecording());
        List<String> lines = reports.lines();
        assertEquals(2, lines.size());
        String name = completedName(lines.get(0));
        assertEquals("insertMusic  |  | 3", lines.get(1));
        assertEquals(List.of(name), files(folder));
        long frames = AudioSystem.getAudioFileFormat(folder.resolve(name).toFile()).getFrameLength();
        assertTrue("frames: " + frames, frames > 0);
        assertEquals("the header's length matches the data", 44 + 2 * frames, Files.size(folder.resolve(name)));
    }

    @Test
    public void theLimitEndsARecordingOnItsOwnAtExactlyItsLength() throws Exception {
        Path folder = temporary.newFolder().toPath();
        Recorder r = recorder(folder, () -> new FakeLine(Integer.MAX_VALUE), StopControl.NONE, 1);
        r.toggle();
        r.awaitEnd();
        List<String> lines = reports.lines();
        assertEquals(3, lines.size());
        assertEquals("toast Recordings end after 10 minutes.", lines.get(0));
        String name = completedName(lines.get(1));
        assertEquals("insertMusic  |  | 3", lines.get(2));
        // One second of 8000 Hz 16-bit mono.
        assertEquals(8000, AudioSystem.getAudioFileFormat(folder.resolve(name).toFile()).getFrameLength());
        assertEquals(16044, Files.size(folder.resolve(name)));
    }

    @Test
    public void theStopControlEndsItAndIsClosedAfterwards() throws Exception {
        Path folder = temporary.newFolder().toPath();
        AtomicReference<Runnable> stop = new AtomicReference<>();
        AtomicBoolean closed = new AtomicBoolean();
        StopControl control = new StopControl() {
            @Override
            public void open(Runnable onStop) {
                stop.set(onStop);
            }

            @Override
            public void close() {
                closed.set(true);
            }
        };
        AtomicReference<FakeLine> line = new AtomicReference<>();
        Recorder r = recorder(folder, () -> {
            line.set(new FakeLine(2));
            return line.get();
        }, control, 600);
        r.toggle();
        line.get().awaitGiven();
        assertFalse(closed.get());
        stop.get().run();
        r.awaitEnd();
        Runnable firstStop = stop.get();
        firstStop.run(); // a second press after the end starts nothing
        assertTrue(closed.get());
        assertFalse(r.isRecording());
        assertEquals(2, reports.lines().size());
        completedName(reports.lines().get(0));

        r.toggle();
        firstStop.run(); // the first window's button, pressed late
        assertTrue("the late press leaves the new recording alone", r.isRecording());
        stop.get().run();
        r.awaitEnd();
        assertFalse(r.isRecording());
    }

    @Test
    public void twoRecordingsNeverShareAName() throws Exception {
        Path folder = temporary.newFolder().toPath();
        Recorder r = recorder(folder, () -> new FakeLine(Integer.MAX_VALUE), StopControl.NONE, 1);
        r.toggle();
        r.awaitEnd();
        r.toggle();
        r.awaitEnd();
        List<String> lines = reports.lines();
        String first = completedName(lines.get(1));
        String second = completedName(lines.get(4));
        assertNotEquals(first, second);
        assertEquals(2, files(folder).size());
    }

    @Test
    public void aLineThatGivesNothingLeavesNoFile() throws Exception {
        Path folder = temporary.newFolder().toPath();
        FakeLine line = new FakeLine(0);
        Recorder r = recorder(folder, () -> line, StopControl.NONE, 600);
        r.toggle();
        r.toggle();
        r.awaitEnd();
        assertEquals(List.of("musicComplete  | ", "insertMusic  |  | 3", "toast The recording could not be saved."),
                reports.lines());
        assertEquals(List.of(), files(folder));
    }
}
