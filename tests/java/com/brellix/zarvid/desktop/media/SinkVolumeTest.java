package com.brellix.zarvid.desktop.media;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertFalse;
import static org.junit.Assert.assertTrue;

import com.brellix.zarvid.desktop.AppLog;

import java.io.ByteArrayOutputStream;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import org.junit.After;
import org.junit.Rule;
import org.junit.Test;
import org.junit.rules.TemporaryFolder;

public class SinkVolumeTest {
    @Rule
    public TemporaryFolder temporary = new TemporaryFolder();

    @After
    public void logToStandardError() {
        AppLog.redirect(null);
    }

    /** Answers the questions it knows; the set commands succeed; everything else is missing. */
    private static final class Tools implements CommandRunner {
        final Map<String, String> answers = new HashMap<>();
        final List<String> changes = new ArrayList<>();

        @Override
        public synchronized String run(List<String> command) {
            String line = String.join(" ", command);
            if (command.get(1).startsWith("set-")) {
                if (answers.containsKey(command.get(0) + " set")) {
                    changes.add(line);
                    return "";
                }
                return null;
            }
            return answers.get(line);
        }

        Tools pactl(String mute, String volume) {
            answers.put("pactl get-default-sink", "alsa_output.pci.analog-stereo\n");
            answers.put("pactl get-sink-mute alsa_output.pci.analog-stereo", "Mute: " + mute + "\n");
            answers.put("pactl get-sink-volume alsa_output.pci.analog-stereo", volume);
            answers.put("pactl set", "");
            return this;
        }

        Tools wpctl(String volume) {
            answers.put("wpctl inspect @DEFAULT_AUDIO_SINK@", "id 52, type PipeWire:Interface:Node\n  * node.name = \"x\"\n");
            answers.put("wpctl get-volume @DEFAULT_AUDIO_SINK@", volume);
            answers.put("wpctl set", "");
            return this;
        }
    }

    private static final String QUIET_UNEVEN =
            "Volume: front-left: 26214 /  40% / -23.88 dB,   front-right: 19661 /  30% / -31.37 dB\n"
            + "        balance -0.25\n";
    private static final String LOUD = "Volume: front-left: 52429 /  80% / -5.81 dB,   front-right: 52429 /  80% / -5.81 dB\n";

    @Test
    public void theRingUnmutesAndRaisesAndTheRestorePutsBackExactlyThat() throws Exception {
        Object[][] cases = {
            // tools, changes of the ring, changes of the restore
            {new Tools().pactl("yes", QUIET_UNEVEN),
                List.of("pactl set-sink-volume alsa_output.pci.analog-stereo 60%",
                        "pactl set-sink-mute alsa_output.pci.analog-stereo 0"),
                List.of("pactl set-sink-volume alsa_output.pci.analog-stereo 26214 19661",
                        "pactl set-sink-mute alsa_output.pci.analog-stereo 1")},
            {new Tools().pactl("no", QUIET_UNEVEN),
                List.of("pactl set-sink-volume alsa_output.pci.analog-stereo 60%"),
                List.of("pactl set-sink-volume alsa_output.pci.analog-stereo 26214 19661")},
            {new Tools().pactl("yes", LOUD),
                List.of("pactl set-sink-mute alsa_output.pci.analog-stereo 0"),
                List.of("pactl set-sink-mute alsa_output.pci.analog-stereo 1")},
            // Without pactl, WirePlumber's tool.
            {new Tools().wpctl("Volume: 0.25 [MUTED]\n"),
                List.of("wpctl set-volume 52 0.60", "wpctl set-mute 52 0"),
                List.of("wpctl set-volume 52 0.25", "wpctl set-mute 52 1")},
            {new Tools().wpctl("Volume: 0.60\n"), List.of(), List.of()},
        };
        for (Object[] c : cases) {
            Tools tools = (Tools) c[0];
            Path folder = temporary.newFolder().toPath();
            SinkVolume volume = new SinkVolume(tools, folder);
            assertTrue(volume.raise());
            assertEquals(c[1], tools.changes);
            tools.changes.clear();
            volume.restore();
            assertEquals(c[2], tools.changes);
            assertFalse("nothing is left to restore", Files.exists(folder.resolve(SinkVolume.FILE)));
            tools.changes.clear();
            volume.restore();
            assertEquals("a second restore changes nothing", List.of(), tools.changes);
        }
    }

    @Test
    public void aRestoreAfterACrashPutsBackThePersonsOwnVolume() throws Exception {
        Path folder = temporary.newFolder().toPath();
        Tools tools = new Tools().pactl("no", QUIET_UNEVEN);
        assertTrue(new SinkVolume(tools, folder).raise());
        // The ringing app died; the volume now reads as the ring left it.
        tools.pactl("no", LOUD);
        SinkVolume again = new SinkVolume(tools, folder);
        assertTrue("a second ring keeps what the first one saved", again.raise());
        tools.changes.clear();
        new SinkVolume(tools, folder).restore();
        assertEquals(List.of("pactl set-sink-volume alsa_output.pci.analog-stereo 26214 19661"), tools.changes);
    }

    @Test
    public void withoutASoundServerNothingIsChangedOrKept() throws Exception {
        Path folder = temporary.newFolder().toPath();
        Tools none = new Tools();
        SinkVolume volume = new SinkVolume(none, folder);
        assertFalse(volume.raise());
        volume.restore();
        assertEquals(List.of(), none.changes);
        assertFalse(Files.exists(folder.resolve(SinkVolume.FILE)));
    }

    @Test
    public void whenTheRestoreCannotRunItIsKeptForTheNextOne() throws Exception {
        Path folder = temporary.newFolder().toPath();
        Tools tools = new Tools().pactl("yes", LOUD);
        assertTrue(new SinkVolume(tools, folder).raise());
        tools.answers.remove("pactl set"); // the sound server has gone away
        new SinkVolume(tools, folder).restore();
        assertTrue(Files.exists(folder.resolve(SinkVolume.FILE)));
        tools.answers.put("pactl set", "");
        new SinkVolume(tools, folder).restore();
        assertEquals(List.of("pactl set-sink-mute alsa_output.pci.analog-stereo 0",
                "pactl set-sink-mute alsa_output.pci.analog-stereo 1"), tools.changes);
        assertFalse(Files.exists(folder.resolve(SinkVolume.FILE)));
    }

    @Test
    public void onlyCheckedValuesMakeAChange() {
        Object[][] cases = {
            // tool, sink, low, the refusal (null: taken)
            {"pactl", "alsa_output.pci-0000_00_1f.3.analog-stereo", "26214 19661", null},
            {"pactl", "bluez_output.00:1A:7D:DA:71:13.1", null, null},
            {"pactl", "@DEFAULT_SINK@", "0", null},
            {"pactl", "x", "131072 131072", null},
            {"pactl", "x", "131072 131073", "a pactl volume out of range"},
            {"pactl", "x", "-5", "a pactl volume that is not a list of channel volumes"},
            {"pactl", "x", "26214  19661", "a pactl volume that is not a list of channel volumes"},
            {"pactl", "x", "", "a pactl volume that is not a list of channel volumes"},
            {"pactl", "x", "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33",
                "a pactl volume that is not a list of channel volumes"},
            {"pactl", "--server=tcp:evil", null, "a pactl sink name that looks like an option"},
            {"pactl", "-h", "0", "a pactl sink name that looks like an option"},
            {"pactl", "alsa\nset-sink-mute", null, "a pactl sink name with control characters"},
            {"pactl", "alsa\u001b[2J", null, "a pactl sink name with control characters"},
            {"pactl", "two words", null, null},
            {"pactl", "tab\tbed", null, "a pactl sink name with control characters"},
            {"pactl", "", null, "a pactl sink name that is empty or too long"},
            {"pactl", null, null, "a pactl sink name that is empty or too long"},
            {"pactl", "x".repeat(257), null, "a pactl sink name that is empty or too long"},
            {"wpctl", "52", "0.25", null},
            {"wpctl", "52", "2.0", null},
            {"wpctl", "52", "2.01", "a wpctl volume out of range"},
            {"wpctl", "52", "-0.5", "a wpctl volume out of range"},
            {"wpctl", "52", "1e3", "a wpctl volume out of range"},
            {"wpctl", "-1", null, "a wpctl sink that is not a node number"},
            {"wpctl", "@DEFAULT_AUDIO_SINK@", null, "a wpctl sink that is not a node number"},
            {"sh", "x", null, "an unknown sound tool"},
            {null, "x", null, "an unknown sound tool"},
        };
        for (Object[] c : cases) {
            String refusal = null;
            try {
                new VolumeChange((String) c[0], (String) c[1], true, (String) c[2]);
            } catch (IllegalArgumentException e) {
                refusal = e.getMessage();
            }
            assertEquals(c[0] + " " + c[1] + " " + c[2], c[3], refusal);
        }
    }

    @Test
    public void aRefusedFileReachesNoToolIsLoggedAndLetsTheNextRingRaise() throws Exception {
        String[][] cases = {
            // the file, the refusal the log names
            {"tool=pactl\nsink=--server=tcp\\:evil\nmuted=true\n", "looks like an option"},
            {"tool=pactl\nsink=alsa\\u0007\nmuted=true\n", "control characters"},
            {"tool=pactl\nsink=alsa\nmuted=true\nlow=26214 9999999\n", "out of range"},
            {"tool=wpctl\nsink=52\nmuted=false\nlow=5.0\n", "out of range"},
            {"tool=pactl\nsink=alsa\nmuted=yes\n", "neither true nor false"},
            {"tool=/bin/sh\nsink=alsa\nmuted=true\n", "unknown sound tool"},
            {"sink=alsa\\uZZZZ\n", "malformed"},
            {"#" + "x".repeat(5000) + "\n", "too large"},
        };
        for (String[] c : cases) {
            Path folder = temporary.newFolder().toPath();
            Files.write(folder.resolve(SinkVolume.FILE), c[0].getBytes(StandardCharsets.ISO_8859_1));
            Tools tools = new Tools().pactl("yes", LOUD);
            ByteArrayOutputStream log = new ByteArrayOutputStream();
            AppLog.redirect(new PrintStream(log, true, StandardCharsets.UTF_8));
            SinkVolume volume = new SinkVolume(tools, folder);
            volume.restore();
            AppLog.redirect(null);
            assertEquals(c[0], List.of(), tools.changes);
            assertFalse(c[0], Files.exists(folder.resolve(SinkVolume.FILE)));
            String line = log.toString(StandardCharsets.UTF_8);
            assertTrue(line, line.startsWith("zarvid-app: volume: warning: refusing the volume to restore in "));
            assertTrue(line, line.contains(c[1]));
            assertTrue(c[0], volume.raise());
            assertEquals(c[0], List.of("pactl set-sink-mute alsa_output.pci.analog-stereo 0"), tools.changes);
        }
    }

    @Test
    public void aDefaultSinkThatLooksLikeAnOptionIsLeftAlone() throws Exception {
        Path folder = temporary.newFolder().toPath();
        Tools tools = new Tools().pactl("yes", QUIET_UNEVEN);
        tools.answers.put("pactl get-default-sink", "--server=tcp:evil\n");
        tools.answers.put("pactl get-sink-mute --server=tcp:evil", "Mute: yes\n");
        tools.answers.put("pactl get-sink-volume --server=tcp:evil", QUIET_UNEVEN);
        AppLog.redirect(new PrintStream(new ByteArrayOutputStream(), true, StandardCharsets.UTF_8));
        assertFalse("nothing to raise it with", new SinkVolume(tools, folder).raise());
        assertEquals(List.of(), tools.changes);
        assertFalse(Files.exists(folder.resolve(SinkVolume.FILE)));
    }
}
