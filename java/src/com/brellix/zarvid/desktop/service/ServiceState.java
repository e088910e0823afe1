package com.brellix.zarvid.desktop.service;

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
 * the occurrence each entry is armed for, pending snoozes and the last
 * occurrence rung. Written through a temporary file that replaces the old one
 * in one step, so a crash leaves either the old state or the new one, and
 * only when it differs from what the file holds: every start saves, and most
 * starts change nothing.
 */
public final class ServiceState {
    public static final String FILE = "service.properties";

    private final Path file;
    final Map<Integer, LocalDateTime> armed = new TreeMap<>();
    final Map<Integer, LocalDateTime> snoozed = new TreeMap<>();
    final Map<Integer, LocalDateTime> rung = new TreeMap<>();
    // What the file held when last read or written here; null when unknown.
    private String written;

    public ServiceState(Path folder) {
        this.file = folder.resolve(FILE);
    }

    public Path file() {
        return file;
    }

    /** Reads the file; a missing one is an empty state, an unreadable entry is dropped with a log line. */
    public void load() {
        armed.clear();
        snoozed.clear();
        rung.clear();
        written = null;
        if (!Files.isRegularFile(file)) {
            return;
        }
        Properties properties = new Properties();
        try {
            byte[] bytes = Files.readAllBytes(file);
            properties.load(new ByteArrayInputStream(bytes));
            written = new String(bytes, StandardCharsets.ISO_8859_1);
        } catch (IOException | IllegalArgumentException e) {
            System.err.println("zarvid: ignoring an unreadable service state " + file + ": " + e.getMessage());
            return;
        }
        for (String key : properties.stringPropertyNames()) {
            int dot = key.indexOf('.');
            Map<Integer, LocalDateTime> map = dot < 0 ? null : mapFor(key.substring(0, dot));
            try {
                if (map == null) {
                    throw new IllegalArgumentException("unknown key");
                }
                map.put(Integer.parseInt(key.substring(dot + 1)), LocalDateTime.parse(properties.getProperty(key)));
            } catch (IllegalArgumentException | DateTimeParseException e) {
                System.err.println("zarvid: ignoring the service state's line " + key + ": " + e.getMessage());
            }
        }
    }

    public void save() {
        // Written by hand: Properties.store heads the file with the date, whose
        // formatting loads the time-zone names, a good part of the start-up.
        // Keys and ISO moments need no escaping.
        StringBuilder text = new StringBuilder("#zarvid alarm service\n");
        put(text, "armed", armed);
        put(text, "snoozed", snoozed);
        put(text, "rung", rung);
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
            System.err.println("zarvid: cannot write the service state " + file + ": " + e.getMessage());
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
