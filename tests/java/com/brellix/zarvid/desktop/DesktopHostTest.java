package com.brellix.zarvid.desktop;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertFalse;
import static org.junit.Assert.assertTrue;

import com.brellix.zarvid.CommandCode;
import com.brellix.zarvid.desktop.media.CommandRunner;
import com.brellix.zarvid.desktop.media.SinkVolume;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;
import java.util.stream.Collectors;
import java.util.stream.Stream;
import org.junit.After;
import org.junit.Rule;
import org.junit.Test;
import org.junit.rules.TemporaryFolder;

/** The desktop host with its pieces joined, on a sound server and a window of the test's own. */
public class DesktopHostTest {
    private static final String SINK = "alsa_output.pci.analog-stereo";

    @Rule
    public TemporaryFolder temporary = new TemporaryFolder();

    private final List<String> ran = new ArrayList<>();
    private final List<String> notices = new ArrayList<>();

    // A muted loud sink; every change succeeds.
    private final CommandRunner soundServer = command -> {
        String line = String.join(" ", command);
        synchronized (ran) {
            ran.add(line);
        }
        if (line.equals("pactl get-default-sink")) {
            return SINK + "\n";
        }
        if (line.startsWith("pactl get-sink-mute")) {
            return "Mute: yes\n";
        }
        if (line.startsWith("pactl get-sink-volume")) {
            return "Volume: front-left: 52429 /  80% / -5.81 dB,   front-right: 52429 /  80% / -5.81 dB\n";
        }
        return command.get(1).startsWith("set-") ? "" : null;
    };

    private final Desktop desktop = new Desktop(Runnable::run, new WindowActions() {
        @Override
        public void bringToFront() {
        }

        @Override
        public void raise() {
        }
    }, () -> { }, text -> { }, (summary, body) -> notices.add(summary + "|" + body), command -> null, soundServer);

    @After
    public void logToStandardError() {
        AppLog.redirect(null);
    }

    private List<String> ran() {
        synchronized (ran) {
            return new ArrayList<>(ran);
        }
    }

    private static void copy(Path from, Path to) throws IOException {
        try (Stream<Path> files = Files.walk(from)) {
            for (Path file : files.collect(Collectors.toList())) {
                Path target = to.resolve(from.relativize(file).toString());
                if (Files.isDirectory(file)) {
                    Files.createDirectories(target);
                } else {
                    Files.copy(file, target);
                }
            }
        }
    }

    @Test
    public void aDataFolderOfTodaysReleasePutsItsVolumeBackAtTheNextStart() throws Exception {
        Object[][] cases = {
            // fixture data folder, what the start's restore runs
            {"data-pactl", List.of("pactl set-sink-volume bluez_output.00:1A:7D:DA:71:13.1 26214 19661",
                    "pactl set-sink-mute bluez_output.00:1A:7D:DA:71:13.1 1")},
            {"data-wpctl", List.of("wpctl set-volume 52 0.25")},
        };
        for (Object[] c : cases) {
            Path home = temporary.newFolder().toPath();
            copy(Paths.get(System.getProperty("zarvid.fixtures"), (String) c[0]), home);
            ran.clear();
            new DesktopHost(home, desktop).request();
            assertEquals(c[0].toString(), c[1], ran());
            assertFalse(c[0].toString(), Files.exists(home.resolve("java").resolve(SinkVolume.FILE)));
        }
    }

    @Test
    public void everyEndOfARingPutsTheRaisedVolumeBackOnce() throws Exception {
        DesktopHost host = new DesktopHost(temporary.newFolder().toPath(), desktop);
        host.outlet().ringEnded(3);
        host.setVolumeRestore();
        assertEquals("nothing was raised: no tool runs", List.of(), ran());

        List<String> raisedAndRestored = List.of("pactl set-sink-mute " + SINK + " 0",
                "pactl set-sink-mute " + SINK + " 1");
        host.register(0, CommandCode.RINGING_VOLUME);
        // Without waiting for the raise: the restore comes after it all the same.
        host.outlet().ringEnded(3);
        assertEquals("a ring nobody answered", raisedAndRestored, changes());
        // The ringing screen's own restore, and a second end, find nothing left to do.
        host.setVolumeRestore();
        host.outlet().ringEnded(3);
        assertEquals(raisedAndRestored, changes());

        host.register(0, CommandCode.RINGING_VOLUME);
        host.setVolumeRestore();
        host.outlet().ringEnded(3);
        assertEquals("a ring the ringing screen ended", List.of(raisedAndRestored, raisedAndRestored).stream()
                .flatMap(List::stream).collect(Collectors.toList()), changes());
        assertEquals(List.of(), notices);
    }

    private List<String> changes() {
        return ran().stream().filter(line -> line.contains(" set-")).collect(Collectors.toList());
    }

    @Test
    public void anUnknownCodeIsLoggedAndJournaled() throws Exception {
        Path home = temporary.newFolder().toPath();
        ByteArrayOutputStream log = new ByteArrayOutputStream();
        AppLog.redirect(new PrintStream(log, true, StandardCharsets.UTF_8));
        new DesktopHost(home, desktop).register(12, 4);
        assertEquals("zarvid-app: host: warning: unknown command 4 for entry 12\n",
                log.toString(StandardCharsets.UTF_8));
        List<String> journal = Files.readAllLines(home.resolve("java").resolve(DesktopHost.JOURNAL_FILE));
        assertEquals(1, journal.size());
        assertTrue(journal.get(0), journal.get(0).endsWith(" 12 4"));
    }
}
