package com.brellix.zarvid.desktop.service;

import com.brellix.zarvid.desktop.Notice;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.sql.Connection;
import java.sql.DriverManager;
import java.sql.PreparedStatement;
import java.sql.ResultSet;
import java.sql.SQLException;
import java.sql.Statement;
import java.time.Instant;
import java.time.LocalDateTime;
import java.time.ZoneId;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.function.Consumer;
import java.util.stream.Stream;

/**
 * A data folder with a real database made from the app's schema, a pinned wall
 * clock and zone, and an outlet that records what the service does.
 */
final class ServiceFixture implements AutoCloseable {
    static final class PinnedClock implements WallClock {
        Instant now;
        ZoneId zone = ZoneId.of("UTC");

        @Override
        public Instant now() {
            return now;
        }

        @Override
        public ZoneId zone() {
            return zone;
        }
    }

    static final class RecordingOutlet implements RingOutlet {
        final List<Integer> rings = new ArrayList<>();
        // "summary: body" of each notice that tells of a ring that was missed or not answered.
        final List<String> notices = new ArrayList<>();
        // Every notice in its order, what each key was last shown with, and the keys withdrawn.
        final List<Notice> shown = new ArrayList<>();
        final Map<String, Notice> showing = new HashMap<>();
        final Map<String, Consumer<String>> answers = new HashMap<>();
        final List<String> withdrawn = new ArrayList<>();
        final List<Integer> ended = new ArrayList<>();
        int stops;

        @Override
        public void notice(Notice notice, Consumer<String> onAction) {
            shown.add(notice);
            showing.put(notice.key(), notice);
            answers.put(notice.key(), onAction);
            if (notice.key().startsWith("missed.")) {
                notices.add(notice.summary() + ": " + notice.body());
            }
        }

        @Override
        public void withdraw(String key) {
            withdrawn.add(key);
            showing.remove(key);
            answers.remove(key);
        }

        /** The person chooses an answer on the notice now shown under `key` (as the notifier's thread would). */
        void choose(String key, String actionId) {
            Notice notice = showing.get(key);
            if (notice == null) {
                throw new AssertionError("no notice shown under " + key + "; shown: " + showing.keySet());
            }
            if (notice.actions().stream().noneMatch(a -> a.id().equals(actionId))) {
                throw new AssertionError(key + " offers no " + actionId + ": " + notice.actions());
            }
            answers.get(key).accept(actionId);
        }

        @Override
        public void ring(int rowid, String text) {
            rings.add(rowid);
        }

        @Override
        public void stopRinging() {
            ++stops;
        }

        @Override
        public void ringEnded(int rowid) {
            ended.add(rowid);
        }

    }

    final Path folder;
    final Path database;
    final PinnedClock clock = new PinnedClock();
    final RecordingOutlet outlet = new RecordingOutlet();
    final ServiceTexts texts = new ServiceTexts(ServiceTexts.ENGLISH);

    ServiceFixture() throws IOException, SQLException {
        folder = Files.createTempDirectory("zarvid-service");
        // Loading the reader first tells the driver where Debian keeps its native half.
        new AlarmDatabase(folder);
        database = folder.resolve("databases/zarvid.sqlite");
        Files.createDirectories(database.getParent());
        String schema = new String(Files.readAllBytes(Path.of(System.getProperty("zarvid.schema"))),
                StandardCharsets.UTF_8);
        try (Connection c = connect(); Statement s = c.createStatement()) {
            for (String statement : schema.replaceAll("(?m)^--.*$", "").split(";")) {
                if (!statement.isBlank()) {
                    s.execute(statement);
                }
            }
        }
    }

    /** A service as a new start of the program makes it: state read from the folder. */
    AlarmService service() {
        return new AlarmService(clock, new AlarmDatabase(database), new ServiceState(folder.resolve("java")), outlet,
                texts);
    }

    void at(int year, int month, int day, int hour, int minute, int second) {
        clock.now = LocalDateTime.of(year, month, day, hour, minute, second).atZone(clock.zone).toInstant();
    }

    /** Inserts an alarm record and returns its rowid. weekdays: seven flags from Sunday, or none. */
    int insert(String memo, int altimer, int year, int month, int day, int hour, int minute, int second, int onoff,
            int... weekdays) throws SQLException {
        int[] flags = weekdays.length == 7 ? weekdays : new int[7];
        int weekOn = weekdays.length == 7 ? 1 : 0;
        try (Connection c = connect();
                PreparedStatement s = c.prepareStatement("insert into zarvid values "
                        + "(?, 'normal.ogg', 'mp3/normal.ogg', ?, ?, ?, ?, ?, ?, ?, ?, 0, 12, ?, ?, ?, ?, ?, ?, ?, ?,"
                        + " 0, 0, 0, 0)")) {
            s.setString(1, memo);
            int[] values = {altimer, weekOn, year, month, day, hour, minute, second};
            for (int i = 0; i < values.length; ++i) {
                s.setInt(2 + i, values[i]);
            }
            for (int d = 0; d < 7; ++d) {
                s.setInt(10 + d, flags[d]);
            }
            s.setInt(17, onoff);
            s.executeUpdate();
            try (Statement q = c.createStatement(); ResultSet r = q.executeQuery("select last_insert_rowid()")) {
                r.next();
                return r.getInt(1);
            }
        }
    }

    void update(String assignments, int rowid) throws SQLException {
        try (Connection c = connect(); PreparedStatement s = c.prepareStatement(
                "update zarvid set " + assignments + " where rowid = ?")) {
            s.setInt(1, rowid);
            s.executeUpdate();
        }
    }

    void delete(int rowid) throws SQLException {
        try (Connection c = connect(); PreparedStatement s = c.prepareStatement("delete from zarvid where rowid = ?")) {
            s.setInt(1, rowid);
            s.executeUpdate();
        }
    }

    private Connection connect() throws SQLException {
        return DriverManager.getConnection("jdbc:sqlite:" + database);
    }

    @Override
    public void close() throws IOException {
        try (Stream<Path> files = Files.walk(folder)) {
            for (Path p : (Iterable<Path>) files.sorted(Comparator.reverseOrder())::iterator) {
                Files.deleteIfExists(p);
            }
        }
    }
}
