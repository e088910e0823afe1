package com.brellix.zarvid.desktop.service;

import com.brellix.zarvid.desktop.AppLog;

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
    private static final System.Logger LOG = AppLog.get("service");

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
                return rows.next() ? entry(rows) : Optional.empty();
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
                entry(rows).ifPresent(entries::add);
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

    // Integer columns holding NULL or text read as 0, which no kind or switch uses for "on"; so does
    // a number outside 32 bits, which a cast would turn into another one. A rowid outside
    // 1 .. 2^31-1 cannot be carried by the app's 32-bit commands: the record is refused, never cut
    // to another entry's rowid.
    private static Optional<AlarmEntry> entry(ResultSet row) throws SQLException {
        long rowid = row.getLong(1);
        if (rowid < 1 || rowid > Integer.MAX_VALUE) {
            LOG.log(System.Logger.Level.WARNING, "refusing the alarm record with rowid " + rowid
                    + ", outside 1 .. " + Integer.MAX_VALUE);
            return Optional.empty();
        }
        int[] weekdays = new int[7];
        for (int d = 0; d < 7; ++d) {
            weekdays[d] = integer(row, 11 + d);
        }
        return Optional.of(new AlarmEntry((int) rowid, row.getString(2), integer(row, 3), integer(row, 4),
                integer(row, 5), integer(row, 6), integer(row, 7), integer(row, 8), integer(row, 9), integer(row, 10),
                weekdays, integer(row, 18)));
    }

    private static int integer(ResultSet row, int column) throws SQLException {
        long value = row.getLong(column);
        return value < Integer.MIN_VALUE || value > Integer.MAX_VALUE ? 0 : (int) value;
    }
}
