package com.brellix.zarvid.desktop.media;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertFalse;
import static org.junit.Assert.assertTrue;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import org.junit.Rule;
import org.junit.Test;
import org.junit.rules.TemporaryFolder;

public class SinkVolumeTest {
    @Rule
    public TemporaryFolder temporary = new TemporaryFolder();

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
}
