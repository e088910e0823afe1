package com.brellix.zarvid.desktop.service;

import org.sqlite.SQLiteConfig;
import org.sqlite.SQLiteOpenMode;

import java.io.File;
import java.nio.file.Files;
import java.nio.file.Path;
import java.sql.Connection;
import java.sql.DriverManager;
import java.sql.PreparedStatement;
import java.sql.ResultSet;
import java.sql.SQLException;
import java.util.ArrayList;
import java.util.List;
import java.util.Optional;

/**
 * Reads alarm records from the core's database file, never writing it: opened
 * read-only for each read, waiting up to a few seconds while the core writes.
 * The file's absence means no records, not an error.
 */
public final class AlarmDatabase {
    public static final int BUSY_TIMEOUT_MS = 5000;

    private static final String COLUMNS = "rowid, memo, altimer, weekOn, year, month, day, hour24, minute, second, "
            + "sun, mon, tue, wed, thu, fri, sat, onoff";

    private static final String NATIVE_LIBRARY = "libsqlitejdbc.so";

    static {
        findDriverLibrary();
    }

    private final Path file;

    public AlarmDatabase(Path file) {
        this.file = file;
    }

    public Path file() {
        return file;
    }

    /** The record with this rowid; empty when there is none. */
    public Optional<AlarmEntry> read(int rowid) throws SQLException {
        if (!Files.isRegularFile(file)) {
            return Optional.empty();
        }
        try (Connection connection = open();
                PreparedStatement statement = connection.prepareStatement(
                        "select " + COLUMNS + " from zarvid where rowid = ?")) {
            statement.setInt(1, rowid);
            try (ResultSet rows = statement.executeQuery()) {
                return rows.next() ? Optional.of(entry(rows)) : Optional.empty();
            }
        }
    }

    /** Every record, in rowid order. */
    public List<AlarmEntry> readAll() throws SQLException {
        List<AlarmEntry> entries = new ArrayList<>();
        if (!Files.isRegularFile(file)) {
            return entries;
        }
        try (Connection connection = open();
                PreparedStatement statement = connection.prepareStatement(
                        "select " + COLUMNS + " from zarvid order by rowid");
                ResultSet rows = statement.executeQuery()) {
            while (rows.next()) {
                entries.add(entry(rows));
            }
        }
        return entries;
    }

    private Connection open() throws SQLException {
        SQLiteConfig config = new SQLiteConfig();
        config.setReadOnly(true);
        config.setOpenMode(SQLiteOpenMode.READONLY);
        config.setBusyTimeout(BUSY_TIMEOUT_MS);
        return DriverManager.getConnection("jdbc:sqlite:" + file.toAbsolutePath(), config.toProperties());
    }

    // Debian keeps the driver's native half in /usr/lib/<arch>/jni, which the desktop
    // program's own java.library.path leaves out; the driver is told where it is.
    // Plain file checks, no glob: this runs as the desktop host is made, before the first screen.
    private static void findDriverLibrary() {
        if (System.getProperty("org.sqlite.lib.path") != null) {
            return;
        }
        List<File> folders = new ArrayList<>();
        for (String entry : System.getProperty("java.library.path", "").split(File.pathSeparator)) {
            if (!entry.isEmpty()) {
                folders.add(new File(entry));
            }
        }
        folders.add(new File("/usr/lib/" + multiarch() + "/jni"));
        String[] arches = new File("/usr/lib").list();
        if (arches != null) {
            for (String arch : arches) {
                if (arch.contains("-linux-gnu")) {
                    folders.add(new File("/usr/lib/" + arch + "/jni"));
                }
            }
        }
        folders.add(new File("/usr/lib/jni"));
        for (File folder : folders) {
            if (new File(folder, NATIVE_LIBRARY).isFile()) {
                System.setProperty("org.sqlite.lib.path", folder.getPath());
                System.setProperty("org.sqlite.lib.name", NATIVE_LIBRARY);
                return;
            }
        }
    }

    // Debian's name for this machine's folder, the usual first hit.
    private static String multiarch() {
        String arch = System.getProperty("os.arch", "");
        switch (arch) {
            case "amd64":
                return "x86_64-linux-gnu";
            case "x86":
            case "i386":
                return "i386-linux-gnu";
            default:
                return arch + "-linux-gnu";
        }
    }

    // Integer columns holding NULL or text read as 0, which no kind or switch uses for "on".
    private static AlarmEntry entry(ResultSet row) throws SQLException {
        int[] weekdays = new int[7];
        for (int d = 0; d < 7; ++d) {
            weekdays[d] = row.getInt(11 + d);
        }
        return new AlarmEntry(row.getInt(1), row.getString(2), row.getInt(3), row.getInt(4), row.getInt(5),
                row.getInt(6), row.getInt(7), row.getInt(8), row.getInt(9), row.getInt(10), weekdays, row.getInt(18));
    }
}
