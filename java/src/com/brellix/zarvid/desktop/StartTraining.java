package com.brellix.zarvid.desktop;

import com.brellix.zarvid.ZarvidHost;
import com.brellix.zarvid.zarvid;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.sql.Connection;
import java.sql.DriverManager;
import java.sql.PreparedStatement;
import java.sql.SQLException;
import java.sql.Statement;
import java.util.Comparator;
import java.util.stream.Stream;

/**
 * The build's training run for the Java part's class-data archive
 * (-XX:ArchiveClassesAtExit): goes through what a start of the desktop program
 * loads, in a data folder of its own that it removes again. Without the native
 * core: its entries are switched off, so the core's calendar is never asked.
 *
 *   java -XX:ArchiveClassesAtExit=zarvid.jsa -cp zarvid.jar com.brellix.zarvid.desktop.StartTraining
 */
public final class StartTraining {
    private static final int ENTRIES = 20;

    private StartTraining() {
    }

    public static void main(String[] args) throws Exception {
        Path home = Files.createTempDirectory("zarvid-training");
        try {
            makeDatabase(home.resolve(DesktopHost.DATABASE));
            System.setProperty("zarvid.socket", home.resolve("training.sock").toString());
            DesktopHost host = new DesktopHost(home);
            zarvid.setHost(host);
            // What the GL thread asks before and for the first screen.
            for (String name : new String[] {"com.brellix.engine.EngineRenderer", "com.brellix.zarvid.zarvidHelper",
                "com.brellix.zarvid.desktop.DesktopLauncher",
                "com.brellix.zarvid.desktop.service.WindowLifecycle", "com.brellix.zarvid.desktop.DesktopWindow"}) {
                Class.forName(name);
            }
            ZarvidHost asked = zarvid.host();
            asked.getCurrentActivity();
            asked.getCurrentSlot();
            asked.getVersion();
            asked.request();
            host.startService();
            host.firstScreenChosen();
            host.awaitService();
            // A save of the main screen: an entry read again by its rowid.
            host.alarms().arm(1);
            host.stopService();
        } finally {
            remove(home);
        }
    }

    private static void makeDatabase(Path file) throws IOException, SQLException {
        Files.createDirectories(file.getParent());
        try (Connection connection = DriverManager.getConnection("jdbc:sqlite:" + file);
                Statement statement = connection.createStatement()) {
            statement.execute("create table zarvid (memo text, altimer integer, weekOn integer, year integer,"
                    + " month integer, day integer, hour24 integer, minute integer, second integer, sun integer,"
                    + " mon integer, tue integer, wed integer, thu integer, fri integer, sat integer, onoff integer)");
            try (PreparedStatement insert = connection.prepareStatement(
                    "insert into zarvid values (?, 1, 0, 2026, 3, 2, 7, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0)")) {
                for (int i = 0; i < ENTRIES; ++i) {
                    insert.setString(1, "training " + i);
                    insert.setInt(2, i);
                    insert.executeUpdate();
                }
            }
        }
    }

    private static void remove(Path folder) throws IOException {
        try (Stream<Path> files = Files.walk(folder)) {
            for (Path path : (Iterable<Path>) files.sorted(Comparator.reverseOrder())::iterator) {
                Files.deleteIfExists(path);
            }
        }
    }
}
