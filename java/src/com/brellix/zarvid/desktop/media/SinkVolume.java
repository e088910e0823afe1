package com.brellix.zarvid.desktop.media;

import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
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
 * exactly that; a file left by a crash is put back on the next restore.
 */
public final class SinkVolume {
    public static final int FLOOR_PERCENT = 60;
    public static final String FILE = "volume-restore.properties";
    private static final Pattern PACTL_CHANNEL = Pattern.compile("(\\d+)\\s*/\\s*(\\d+)%");
    private static final Pattern WPCTL_VOLUME = Pattern.compile("Volume:\\s*([0-9.]+)(\\s*\\[MUTED\\])?");
    private static final Pattern WPCTL_ID = Pattern.compile("^id (\\d+),");

    private final CommandRunner runner;
    private final Path file;

    public SinkVolume(CommandRunner runner, Path folder) {
        this.runner = runner;
        this.file = folder.resolve(FILE);
    }

    /** Unmutes and raises the default output; false when there is nothing to change it with. */
    public synchronized boolean raise() {
        // A restore still pending (a ring already running, or one cut short by a
        // crash) keeps the person's own setting: do not overwrite it with ours.
        Properties pending = load();
        Properties change = pending;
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
            boolean muted = Boolean.parseBoolean(change.getProperty("muted"));
            boolean low = change.getProperty("low") != null;
            if (!muted && !low) {
                return true;
            }
            if (!store(change)) {
                return false;
            }
        }
        return apply(change, Boolean.parseBoolean(change.getProperty("muted")), change.getProperty("low") != null, true);
    }

    /** Puts back what {@link #raise} changed; nothing when it changed nothing. */
    public synchronized void restore() {
        Properties change = load();
        if (change == null) {
            return;
        }
        if (apply(change, Boolean.parseBoolean(change.getProperty("muted")), change.getProperty("low") != null, false)) {
            try {
                Files.deleteIfExists(file);
            } catch (IOException e) {
                System.err.println("zarvid: cannot remove " + file + ": " + e.getMessage());
            }
        }
    }

    private boolean apply(Properties change, boolean mute, boolean volume, boolean raising) {
        String tool = change.getProperty("tool", "");
        String sink = change.getProperty("sink", "");
        List<List<String>> commands = new ArrayList<>();
        if (tool.equals("pactl")) {
            if (volume) {
                List<String> command = new ArrayList<>(List.of("pactl", "set-sink-volume", sink));
                if (raising) {
                    command.add(FLOOR_PERCENT + "%");
                } else {
                    command.addAll(List.of(change.getProperty("low").split(" ")));
                }
                commands.add(command);
            }
            if (mute) {
                commands.add(List.of("pactl", "set-sink-mute", sink, raising ? "0" : "1"));
            }
        } else if (tool.equals("wpctl")) {
            if (volume) {
                commands.add(List.of("wpctl", "set-volume", sink,
                        raising ? String.format(Locale.ROOT, "%.2f", FLOOR_PERCENT / 100.0) : change.getProperty("low")));
            }
            if (mute) {
                commands.add(List.of("wpctl", "set-mute", sink, raising ? "0" : "1"));
            }
        } else {
            return true;
        }
        boolean all = true;
        for (List<String> command : commands) {
            all &= runner.run(command) != null;
        }
        return all;
    }

    // The default sink by name, so that a restore reaches the same output even if the default moves.
    private Properties pactlState() {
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
        Properties state = new Properties();
        state.setProperty("tool", "pactl");
        state.setProperty("sink", sink);
        state.setProperty("muted", Boolean.toString(mute.contains("yes")));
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
        if (lowest < FLOOR_PERCENT) {
            state.setProperty("low", String.join(" ", raw));
        }
        return state;
    }

    private Properties wpctlState() {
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
        Properties state = new Properties();
        state.setProperty("tool", "wpctl");
        state.setProperty("sink", id.group(1));
        state.setProperty("muted", Boolean.toString(level.group(2) != null));
        if (Double.parseDouble(level.group(1)) * 100 < FLOOR_PERCENT - 0.5) {
            state.setProperty("low", level.group(1));
        }
        return state;
    }

    private Properties load() {
        if (!Files.isRegularFile(file)) {
            return null;
        }
        Properties state = new Properties();
        try (InputStream in = Files.newInputStream(file)) {
            state.load(in);
            return state;
        } catch (IOException | IllegalArgumentException e) {
            System.err.println("zarvid: ignoring an unreadable " + file + ": " + e.getMessage());
            return null;
        }
    }

    private boolean store(Properties state) {
        try {
            Files.createDirectories(file.getParent());
            Path temporary = file.resolveSibling(FILE + ".tmp");
            try (OutputStream out = Files.newOutputStream(temporary)) {
                state.store(out, null);
            }
            Files.move(temporary, file, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
            return true;
        } catch (IOException e) {
            // Without a record of what to put back, the person's volume is left alone.
            System.err.println("zarvid: cannot keep the volume to restore, so it stays as it is: " + e.getMessage());
            return false;
        }
    }
}
