package com.brellix.zarvid.desktop.service;

import com.brellix.zarvid.desktop.AppLog;

import java.io.ByteArrayInputStream;
import java.io.IOException;
import java.nio.channels.FileChannel;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
import java.time.LocalDateTime;
import java.time.format.DateTimeParseException;
import java.util.Map;
import java.util.Properties;
import java.util.TreeMap;

/**
 * What the service keeps between runs, as local wall-clock moments per rowid:
 * the occurrence each entry is armed for, pending snoozes, the last
 * occurrence rung and the one that rings right now (so that a ring cut short
 * by a crash is taken up by the next start), and the occurrence the person chose to
 * skip, which never rings. Written through a temporary file that replaces the old one
 * in one step, so a crash leaves either the old state or the new one, and
 * only when it differs from what the file holds: every start saves, and most
 * starts change nothing.
 */
public final class ServiceState {
    public static final String FILE = "service.properties";
    /**
     * A state file larger than this is not ours: 100,000 entries, each armed, rung, snoozed and skipped,
     * take about 13 MiB. A limit below what a long list writes would forget every entry's last ring.
     */
    public static final long MOST_BYTES = 32L << 20;
    // A damaged file is told in a few lines, not one per bad line.
    private static final int MOST_LOGGED_LINES = 5;
    private static final System.Logger LOG = AppLog.get("service");
    // The years the core's calendar takes.
    private static final int FIRST_YEAR = 1400;
    private static final int LAST_YEAR = 9999;

    private final Path file;
    final Map<Integer, LocalDateTime> armed = new TreeMap<>();
    final Map<Integer, LocalDateTime> snoozed = new TreeMap<>();
    final Map<Integer, LocalDateTime> rung = new TreeMap<>();
    final Map<Integer, LocalDateTime> ringing = new TreeMap<>();
    // Newer than the rest: a file without it (an older release's) has nothing skipped.
    final Map<Integer, LocalDateTime> skipped = new TreeMap<>();
    // What the file held when last read or written here; null when unknown.
    private String written;

    public ServiceState(Path folder) {
        this.file = folder.resolve(FILE);
    }

    public Path file() {
        return file;
    }

    /**
     * Reads the file; a missing one is an empty state, an unreadable or oversized
     * one too (with a log line), and a line that is not one of ours is dropped
     * with a log line while the others are kept.
     */
    public void load() {
        armed.clear();
        snoozed.clear();
        rung.clear();
        ringing.clear();
        skipped.clear();
        written = null;
        if (!Files.isRegularFile(file)) {
            return;
        }
        Properties properties = new Properties();
        try {
            if (Files.size(file) > MOST_BYTES) {
                throw new IOException("larger than " + MOST_BYTES + " bytes");
            }
            byte[] bytes = Files.readAllBytes(file);
            properties.load(new ByteArrayInputStream(bytes));
            written = new String(bytes, StandardCharsets.ISO_8859_1);
        } catch (IOException | IllegalArgumentException e) {
            LOG.log(System.Logger.Level.WARNING, "ignoring an unreadable service state " + file, e);
            return;
        }
        int bad = 0;
        for (String key : properties.stringPropertyNames()) {
            String problem = take(key, properties.getProperty(key));
            if (problem != null && ++bad <= MOST_LOGGED_LINES) {
                LOG.log(System.Logger.Level.WARNING, "ignoring the service state's line " + shortened(key) + ": "
                        + problem);
            }
        }
        if (bad > MOST_LOGGED_LINES) {
            LOG.log(System.Logger.Level.WARNING, "ignoring " + (bad - MOST_LOGGED_LINES) + " more lines of " + file);
        }
    }

    // Null when the line was taken, else what is wrong with it.
    private String take(String key, String value) {
        int dot = key.indexOf('.');
        Map<Integer, LocalDateTime> map = dot < 0 ? null : mapFor(key.substring(0, dot));
        if (map == null) {
            return "unknown key";
        }
        long rowid;
        try {
            rowid = Long.parseLong(key.substring(dot + 1));
        } catch (NumberFormatException e) {
            return "no rowid";
        }
        // Rowids are 32-bit wherever the app carries them; a larger one is refused, never cut.
        if (rowid < 1 || rowid > Integer.MAX_VALUE) {
            return "rowid outside 1 .. " + Integer.MAX_VALUE;
        }
        LocalDateTime moment;
        try {
            moment = LocalDateTime.parse(value.strip());
        } catch (DateTimeParseException e) {
            return "not a moment";
        }
        if (moment.getYear() < FIRST_YEAR || moment.getYear() > LAST_YEAR) {
            return "a moment outside the calendar's years";
        }
        map.put((int) rowid, moment.withNano(0));
        return null;
    }

    // A damaged file's bytes are not copied into the log: only a key of plain characters is named.
    private static String shortened(String key) {
        if (!key.chars().allMatch(c -> c >= 0x20 && c < 0x7f)) {
            return "of " + key.length() + " characters that are not plain text";
        }
        return key.length() <= 40 ? key : key.substring(0, 40) + "...";
    }

    public void save() {
        // Written by hand: Properties.store heads the file with the date, whose
        // formatting loads the time-zone names, a good part of the start-up.
        // Keys and ISO moments need no escaping.
        StringBuilder text = new StringBuilder("#zarvid alarm service\n");
        put(text, "armed", armed);
        put(text, "snoozed", snoozed);
        put(text, "rung", rung);
        put(text, "ringing", ringing);
        put(text, "skipped", skipped);
        String content = text.toString();
        if (content.equals(written) && Files.isRegularFile(file)) {
            return;
        }
        try {
            Files.createDirectories(file.getParent());
            Path temporary = file.resolveSibling(FILE + ".tmp");
            Files.write(temporary, content.getBytes(StandardCharsets.ISO_8859_1));
            try (FileChannel channel = FileChannel.open(temporary, StandardOpenOption.WRITE)) {
                channel.force(true);
            }
            Files.move(temporary, file, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
            written = content;
        } catch (IOException e) {
            LOG.log(System.Logger.Level.ERROR, "cannot write the service state " + file, e);
        }
    }

    private Map<Integer, LocalDateTime> mapFor(String name) {
        switch (name) {
            case "armed":
                return armed;
            case "snoozed":
                return snoozed;
            case "rung":
                return rung;
            case "ringing":
                return ringing;
            case "skipped":
                return skipped;
            default:
                return null;
        }
    }

    private static void put(StringBuilder text, String name, Map<Integer, LocalDateTime> map) {
        for (Map.Entry<Integer, LocalDateTime> entry : map.entrySet()) {
            text.append(name).append('.').append(entry.getKey()).append('=').append(entry.getValue()).append('\n');
        }
    }
}
