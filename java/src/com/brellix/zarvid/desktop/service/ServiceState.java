package com.brellix.zarvid.desktop.service;

import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.channels.FileChannel;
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
 * in one step, so a crash leaves either the old state or the new one.
 */
public final class ServiceState {
    public static final String FILE = "service.properties";

    private final Path file;
    final Map<Integer, LocalDateTime> armed = new TreeMap<>();
    final Map<Integer, LocalDateTime> snoozed = new TreeMap<>();
    final Map<Integer, LocalDateTime> rung = new TreeMap<>();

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
        if (!Files.isRegularFile(file)) {
            return;
        }
        Properties properties = new Properties();
        try (InputStream in = Files.newInputStream(file)) {
            properties.load(in);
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
        Properties properties = new Properties();
        put(properties, "armed", armed);
        put(properties, "snoozed", snoozed);
        put(properties, "rung", rung);
        try {
            Files.createDirectories(file.getParent());
            Path temporary = file.resolveSibling(FILE + ".tmp");
            try (OutputStream out = Files.newOutputStream(temporary)) {
                properties.store(out, "zarvid alarm service");
            }
            try (FileChannel channel = FileChannel.open(temporary, StandardOpenOption.WRITE)) {
                channel.force(true);
            }
            Files.move(temporary, file, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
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

    private static void put(Properties properties, String name, Map<Integer, LocalDateTime> map) {
        for (Map.Entry<Integer, LocalDateTime> entry : map.entrySet()) {
            properties.setProperty(name + "." + entry.getKey(), entry.getValue().toString());
        }
    }
}
