package com.brellix.zarvid.desktop;

import static org.junit.Assert.assertEquals;

import com.brellix.zarvid.desktop.media.BusPlayers;
import com.brellix.zarvid.desktop.media.CommandRunner;
import com.brellix.zarvid.desktop.media.PlayerPause;
import com.brellix.zarvid.desktop.media.RingVolume;
import com.brellix.zarvid.desktop.media.SinkVolume;

import java.io.IOException;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.List;
import java.util.Optional;

import org.junit.After;
import org.junit.Before;
import org.junit.Test;

/** The media players a ring pauses and plays again, as players written for the test on a private session bus. */
public class RingPlayersTest {
    private SessionBus bus;
    private final List<FakeOnBus> players = new ArrayList<>();

    @Before
    public void openTheBus() throws IOException {
        bus = SessionBus.open(FakeOnBus.address());
    }

    @After
    public void closeEverything() throws InterruptedException {
        for (FakeOnBus player : players) {
            player.close();
        }
        bus.close();
    }

    // No sound server: the volume part of the ring changes nothing here.
    private RingVolume ringVolume() throws IOException {
        return new RingVolume(new SinkVolume(command -> null, Files.createTempDirectory("zarvid-ring")),
                new BusPlayers(() -> Optional.of(bus)));
    }

    @Test
    public void aRingPausesThePlayingAndPlaysAgainOnlyWhatItPausedAndNobodyTouched() throws Exception {
        Object[][] cases = {
            // name, status at the ring's start, quiet, changes meanwhile, paused, played again
            {"music", "Playing", false, List.of(), true, true},
            {"paused", "Paused", false, List.of(), false, false},
            {"stopped", "Stopped", false, List.of(), false, false},
            // Started and paused again by the person: theirs now, though paused at the end.
            {"touched", "Playing", false, List.of("Playing", "Paused"), true, false},
            {"stoppedmeanwhile", "Playing", false, List.of("Stopped"), true, false},
            {"startedmeanwhile", "Paused", false, List.of("Playing"), false, false},
            // A player that never reports: still paused at the end is all that can be known.
            {"quiet", "Playing", true, List.of(), true, true},
            {"quietstopped", "Playing", true, List.of("Stopped"), true, false},
        };
        for (Object[] c : cases) {
            players.add(FakeOnBus.player((String) c[0], (String) c[1], (Boolean) c[2]));
        }
        RingVolume volume = ringVolume();
        volume.raise();
        volume.drain();
        for (int i = 0; i < cases.length; i++) {
            FakeOnBus player = players.get(i);
            if ((Boolean) cases[i][4]) {
                assertEquals(cases[i][0].toString(), "Paused", player.next("Pause").get("status"));
            }
            @SuppressWarnings("unchecked")
            List<String> changes = (List<String>) cases[i][3];
            for (String status : changes) {
                player.send("status " + status, "status");
            }
        }
        volume.restore();
        // Asked again, as every end of a ring does: nothing more is played.
        volume.restore();
        for (int i = 0; i < cases.length; i++) {
            List<String> calls = new ArrayList<>();
            for (FakeOnBus.Line line : players.get(i).rest()) {
                calls.add(line.kind());
            }
            assertEquals(cases[i][0].toString(), (Boolean) cases[i][5] ? List.of("Play") : List.of(), calls);
        }
    }

    @Test
    public void musicStopsBeforeTheVolumeRisesAndStartsAfterItIsBack() throws Exception {
        List<String> happened = new ArrayList<>();
        CommandRunner soundServer = command -> {
            String line = String.join(" ", command);
            synchronized (happened) {
                if (line.startsWith("pactl set")) {
                    happened.add("volume " + command.get(1));
                }
            }
            if (line.equals("pactl get-default-sink")) {
                return "speakers\n";
            }
            if (line.startsWith("pactl get-sink-mute")) {
                return "Mute: yes\n";
            }
            if (line.startsWith("pactl get-sink-volume")) {
                return "Volume: front-left: 13107 /  20% / -41.94 dB,   front-right: 13107 /  20% / -41.94 dB\n";
            }
            return line.startsWith("pactl set") ? "" : null;
        };
        PlayerPause players = new PlayerPause() {
            @Override
            public void pausePlaying() {
                synchronized (happened) {
                    happened.add("pause");
                }
            }

            @Override
            public void resumePaused() {
                synchronized (happened) {
                    happened.add("resume");
                }
            }
        };
        RingVolume volume = new RingVolume(new SinkVolume(soundServer, Files.createTempDirectory("zarvid-ring")), players);
        volume.raise();
        volume.drain();
        synchronized (happened) {
            assertEquals(List.of("pause", "volume set-sink-volume", "volume set-sink-mute"), happened);
            happened.clear();
        }
        volume.restore();
        synchronized (happened) {
            assertEquals(List.of("volume set-sink-volume", "volume set-sink-mute", "resume"), happened);
        }
    }

    @Test
    public void aPlayerStartedAgainIsPausedByTheNextRing() throws Exception {
        FakeOnBus player = FakeOnBus.player("again", "Playing", false);
        players.add(player);
        RingVolume volume = ringVolume();
        volume.raise();
        volume.drain();
        player.next("Pause");
        player.send("status Playing", "status");
        volume.raise();
        volume.drain();
        player.next("Pause");
        volume.restore();
        assertEquals("Playing", player.next("Play").get("status"));
    }
}
