package com.brellix.zarvid.desktop.media;

import com.brellix.zarvid.desktop.AppLog;

import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.lang.System.Logger.Level;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.ArrayList;
import java.util.List;
import java.util.Locale;
import java.util.Properties;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * Makes a ring heard: the sound server's default output is unmuted and raised
 * to {@link #FLOOR_PERCENT} if it is lower, through pactl (PulseAudio, and
 * PipeWire's pulse server) or else wpctl (WirePlumber). What was changed is
 * written to a file before it is changed, and {@link #restore} puts back
 * exactly that; a file left by a crash is put back on the next restore. A file
 * whose values do not pass {@link VolumeChange}'s checks is refused, logged and
 * removed: none of it reaches the tools.
 */
public final class SinkVolume {
    public static final int FLOOR_PERCENT = 60;
    public static final String FILE = "volume-restore.properties";
    // Ours holds four short lines; anything much larger is not ours.
    private static final long MOST_FILE_BYTES = 4096;
    private static final Pattern PACTL_CHANNEL = Pattern.compile("(\\d+)\\s*/\\s*(\\d+)%");
    private static final Pattern WPCTL_VOLUME = Pattern.compile("Volume:\\s*([0-9.]+)(\\s*\\[MUTED\\])?");
    private static final Pattern WPCTL_ID = Pattern.compile("^id (\\d+),");
    private static final System.Logger LOG = AppLog.get("volume");

    private final CommandRunner runner;
    private final Path file;

    public SinkVolume(CommandRunner runner, Path folder) {
        this.runner = runner;
        this.file = folder.resolve(FILE);
    }

    /** A restore is pending: a ring raised the volume and it has not been put back. */
    public boolean restorePending() {
        return Files.exists(file);
    }

    /** Unmutes and raises the default output; false when there is nothing to change it with. */
    public synchronized boolean raise() {
        // A restore still pending (a ring already running, or one cut short by a
        // crash) keeps the person's own setting: do not overwrite it with ours.
        VolumeChange pending = load();
        VolumeChange change = pending;
        if (change == null) {
            change = pactlState();
        }
        if (change == null) {
            change = wpctlState();
        }
        if (change == null) {
            return false;
        }
        if (pending == null) {
            if (!change.changesAnything()) {
                return true;
            }
            if (!store(change)) {
                return false;
            }
        }
        return apply(change, true);
    }

    /** Puts back what {@link #raise} changed; nothing when it changed nothing. */
    public synchronized void restore() {
        VolumeChange change = load();
        if (change == null) {
            return;
        }
        if (apply(change, false)) {
            try {
                Files.deleteIfExists(file);
            } catch (IOException e) {
                LOG.log(Level.WARNING, "cannot remove " + file, e);
            }
        }
    }

    private boolean apply(VolumeChange change, boolean raising) {
        String sink = change.sink();
        List<List<String>> commands = new ArrayList<>();
        if (change.tool().equals(VolumeChange.PACTL)) {
            if (change.low() != null) {
                List<String> command = new ArrayList<>(List.of("pactl", "set-sink-volume", sink));
                if (raising) {
                    command.add(FLOOR_PERCENT + "%");
                } else {
                    command.addAll(List.of(change.low().split(" ")));
                }
                commands.add(command);
            }
            if (change.muted()) {
                commands.add(List.of("pactl", "set-sink-mute", sink, raising ? "0" : "1"));
            }
        } else {
            if (change.low() != null) {
                commands.add(List.of("wpctl", "set-volume", sink,
                        raising ? String.format(Locale.ROOT, "%.2f", FLOOR_PERCENT / 100.0) : change.low()));
            }
            if (change.muted()) {
                commands.add(List.of("wpctl", "set-mute", sink, raising ? "0" : "1"));
            }
        }
        boolean all = true;
        for (List<String> command : commands) {
            all &= runner.run(command) != null;
        }
        return all;
    }

    // The default sink by name, so that a restore reaches the same output even if the default moves.
    private VolumeChange pactlState() {
        String sink = runner.run(List.of("pactl", "get-default-sink"));
        if (sink == null || sink.trim().isEmpty()) {
            return null;
        }
        sink = sink.trim();
        String mute = runner.run(List.of("pactl", "get-sink-mute", sink));
        String volume = runner.run(List.of("pactl", "get-sink-volume", sink));
        if (mute == null || volume == null) {
            return null;
        }
        // Each channel's raw volume, so that the balance comes back as it was.
        Matcher channel = PACTL_CHANNEL.matcher(volume.split("\n")[0]);
        List<String> raw = new ArrayList<>();
        int lowest = Integer.MAX_VALUE;
        while (channel.find()) {
            raw.add(channel.group(1));
            lowest = Math.min(lowest, Integer.parseInt(channel.group(2)));
        }
        if (raw.isEmpty()) {
            return null;
        }
        String low = lowest < FLOOR_PERCENT ? String.join(" ", raw) : null;
        return checked(VolumeChange.PACTL, sink, mute.contains("yes"), low);
    }

    private VolumeChange wpctlState() {
        String inspect = runner.run(List.of("wpctl", "inspect", "@DEFAULT_AUDIO_SINK@"));
        String volume = runner.run(List.of("wpctl", "get-volume", "@DEFAULT_AUDIO_SINK@"));
        if (inspect == null || volume == null) {
            return null;
        }
        Matcher id = WPCTL_ID.matcher(inspect.trim());
        Matcher level = WPCTL_VOLUME.matcher(volume);
        if (!id.find() || !level.find()) {
            return null;
        }
        boolean low = Double.parseDouble(level.group(1)) * 100 < FLOOR_PERCENT - 0.5;
        return checked(VolumeChange.WPCTL, id.group(1), level.group(2) != null, low ? level.group(1) : null);
    }

    // What the sound server said goes through the same checks as what the file holds.
    private static VolumeChange checked(String tool, String sink, boolean muted, String low) {
        try {
            return new VolumeChange(tool, sink, muted, low);
        } catch (IllegalArgumentException e) {
            LOG.log(Level.WARNING, "leaving the volume alone: the sound server gave " + e.getMessage());
            return null;
        }
    }

    private VolumeChange load() {
        if (!Files.isRegularFile(file)) {
            return null;
        }
        Properties state = new Properties();
        try {
            if (Files.size(file) > MOST_FILE_BYTES) {
                return refuse("a file too large to be ours");
            }
            try (InputStream in = Files.newInputStream(file)) {
                state.load(in);
            }
        } catch (IOException e) {
            LOG.log(Level.WARNING, "ignoring an unreadable " + file, e);
            return null;
        } catch (IllegalArgumentException e) {
            return refuse("a malformed escape");
        }
        try {
            return VolumeChange.from(state);
        } catch (IllegalArgumentException e) {
            return refuse(e.getMessage());
        }
    }

    // A file that can never be put back would keep every later ring from raising the volume.
    private VolumeChange refuse(String why) {
        LOG.log(Level.WARNING, "refusing the volume to restore in " + file + " (" + why + ") and removing it");
        try {
            Files.deleteIfExists(file);
        } catch (IOException e) {
            LOG.log(Level.WARNING, "cannot remove " + file, e);
        }
        return null;
    }

    private boolean store(VolumeChange change) {
        try {
            Files.createDirectories(file.getParent());
            Path temporary = file.resolveSibling(FILE + ".tmp");
            try (OutputStream out = Files.newOutputStream(temporary)) {
                change.toProperties().store(out, null);
            }
            Files.move(temporary, file, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
            return true;
        } catch (IOException e) {
            // Without a record of what to put back, the person's volume is left alone.
            LOG.log(Level.WARNING, "cannot keep the volume to restore, so it stays as it is", e);
            return false;
        }
    }
}
