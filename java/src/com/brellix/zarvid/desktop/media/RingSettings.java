package com.brellix.zarvid.desktop.media;

import com.brellix.zarvid.desktop.AppLog;

import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.lang.System.Logger.Level;
import java.nio.file.AtomicMoveNotSupportedException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.Properties;

/**
 * How a ring sounds, as chosen in the control box: kept in java/settings.properties in the data
 * folder. A missing, damaged or oversized file reads as the defaults (the ring at its full volume at
 * once), and is logged; a write replaces the file whole, so a crash leaves the old one or the new one.
 */
public final class RingSettings {
    public static final String FILE = "settings.properties";
    /** The seconds a gentle start takes from quiet to the full volume. */
    public static final int FADE_SECONDS = 30;
    static final String GENTLE_START = "gentleStart";
    private static final long MOST_BYTES = 4096;
    private static final System.Logger LOG = AppLog.get("media");

    private final Path file;
    private Boolean gentleStart;

    /** folder: the Java part's folder in the data folder. */
    public RingSettings(Path folder) {
        this.file = folder.resolve(FILE);
    }

    /** Whether a ring fades in; read from the file the first time it is asked. */
    public synchronized boolean gentleStart() {
        if (gentleStart == null) {
            gentleStart = "true".equals(read().getProperty(GENTLE_START));
        }
        return gentleStart;
    }

    /** The seconds over which a ring fades in: 0 for none. */
    public int fadeSeconds() {
        return gentleStart() ? FADE_SECONDS : 0;
    }

    /** Chooses it; kept for this run even when the file cannot be written (then logged). */
    public synchronized void setGentleStart(boolean on) {
        gentleStart = on;
        Properties properties = read();
        properties.setProperty(GENTLE_START, Boolean.toString(on));
        try {
            write(properties);
        } catch (IOException e) {
            LOG.log(Level.WARNING, "the ring settings could not be written to " + file + ": " + e.getMessage());
        }
    }

    private Properties read() {
        Properties properties = new Properties();
        if (!Files.isRegularFile(file)) {
            return properties;
        }
        try {
            if (Files.size(file) > MOST_BYTES) {
                throw new IOException("larger than " + MOST_BYTES + " bytes");
            }
            properties.load(new ByteArrayInputStream(Files.readAllBytes(file)));
        } catch (IOException | IllegalArgumentException e) {
            LOG.log(Level.WARNING, "ignoring unreadable ring settings " + file + ": " + e.getMessage());
            return new Properties();
        }
        return properties;
    }

    private void write(Properties properties) throws IOException {
        Files.createDirectories(file.getParent());
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        properties.store(bytes, "Zarvid: how a ring sounds");
        Path temporary = file.resolveSibling(FILE + ".new");
        Files.write(temporary, bytes.toByteArray());
        try {
            Files.move(temporary, file, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
        } catch (AtomicMoveNotSupportedException e) {
            Files.move(temporary, file, StandardCopyOption.REPLACE_EXISTING);
        }
    }
}
