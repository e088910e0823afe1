package com.brellix.zarvid.desktop.media;

import java.util.Properties;
import java.util.regex.Pattern;

/**
 * What a ring changed of the sound server's default output, as
 * volume-restore.properties keeps it: the tool (pactl or wpctl), the sink, whether
 * it was muted, and its own volume when it was low (pactl: each channel's raw
 * volume; wpctl: a fraction), else null. Every value is checked when it is made,
 * so nothing read from the file reaches the tools' command lines unchecked: a sink
 * that looks like an option or carries control characters, or a volume out of
 * range, is refused with an IllegalArgumentException that says which.
 */
public record VolumeChange(String tool, String sink, boolean muted, String low) {
    public static final String PACTL = "pactl";
    public static final String WPCTL = "wpctl";
    /** The loudest volume that is put back: twice the sound server's 100 %. */
    public static final int MOST_PERCENT = 200;
    private static final int PACTL_NORM = 65536;
    private static final int MOST_CHANNELS = 32;
    private static final int MOST_SINK_LENGTH = 256;
    private static final Pattern PACTL_LOW = Pattern.compile("\\d{1,7}( \\d{1,7}){0," + (MOST_CHANNELS - 1) + "}");
    private static final Pattern WPCTL_LOW = Pattern.compile("\\d{1,3}(\\.\\d{1,6})?");
    private static final Pattern WPCTL_SINK = Pattern.compile("\\d{1,10}");

    public VolumeChange {
        if (PACTL.equals(tool)) {
            checkPactlSink(sink);
            if (low != null) {
                checkPactlLow(low);
            }
        } else if (WPCTL.equals(tool)) {
            if (sink == null || !WPCTL_SINK.matcher(sink).matches()) {
                throw new IllegalArgumentException("a wpctl sink that is not a node number");
            }
            if (low != null && (!WPCTL_LOW.matcher(low).matches() || Double.parseDouble(low) * 100 > MOST_PERCENT)) {
                throw new IllegalArgumentException("a wpctl volume out of range");
            }
        } else {
            throw new IllegalArgumentException("an unknown sound tool");
        }
    }

    /** The change as the file holds it; IllegalArgumentException when a value is missing or refused. */
    public static VolumeChange from(Properties file) {
        String muted = file.getProperty("muted");
        if (!"true".equals(muted) && !"false".equals(muted)) {
            throw new IllegalArgumentException("a mute state that is neither true nor false");
        }
        return new VolumeChange(file.getProperty("tool"), file.getProperty("sink"), Boolean.parseBoolean(muted),
                file.getProperty("low"));
    }

    public Properties toProperties() {
        Properties file = new Properties();
        file.setProperty("tool", tool);
        file.setProperty("sink", sink);
        file.setProperty("muted", Boolean.toString(muted));
        if (low != null) {
            file.setProperty("low", low);
        }
        return file;
    }

    /** The ring changes something: the sink is muted or its volume is low. */
    public boolean changesAnything() {
        return muted || low != null;
    }

    private static void checkPactlSink(String sink) {
        if (sink == null || sink.isEmpty() || sink.length() > MOST_SINK_LENGTH) {
            throw new IllegalArgumentException("a pactl sink name that is empty or too long");
        }
        if (sink.startsWith("-")) {
            throw new IllegalArgumentException("a pactl sink name that looks like an option");
        }
        // A space is harmless in an argument of its own; a line break or an escape sequence is not.
        if (sink.codePoints().anyMatch(Character::isISOControl)) {
            throw new IllegalArgumentException("a pactl sink name with control characters");
        }
    }

    private static void checkPactlLow(String low) {
        if (!PACTL_LOW.matcher(low).matches()) {
            throw new IllegalArgumentException("a pactl volume that is not a list of channel volumes");
        }
        for (String channel : low.split(" ")) {
            if (Long.parseLong(channel) > (long) PACTL_NORM * MOST_PERCENT / 100) {
                throw new IllegalArgumentException("a pactl volume out of range");
            }
        }
    }
}
