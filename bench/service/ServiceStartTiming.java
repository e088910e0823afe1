import com.brellix.zarvid.desktop.service.AlarmDatabase;
import com.brellix.zarvid.desktop.service.AlarmService;
import com.brellix.zarvid.desktop.service.RingOutlet;
import com.brellix.zarvid.desktop.service.ServiceState;
import com.brellix.zarvid.desktop.service.ServiceTexts;
import com.brellix.zarvid.desktop.service.WallClock;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.sql.Connection;
import java.sql.DriverManager;
import java.sql.PreparedStatement;
import java.sql.Statement;
import java.time.Instant;
import java.time.LocalDateTime;
import java.time.ZoneId;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Stream;

/**
 * How long the alarm service's start takes with a long list: the records read, every entry re-armed,
 * and the first check, at a first start (no state: each entry's last occurrence is missed and told) and
 * at the next one (each entry kept as armed). A pinned clock and zone; the notices go nowhere.
 * Usage: java -Djava.library.path=LIBDIR -cp zarvid.jar:sqlite-jdbc.jar:. ServiceStartTiming SCHEMA [ENTRIES] [RUNS]
 */
public final class ServiceStartTiming {
    private static final ZoneId ZONE = ZoneId.of("UTC");
    private static final Instant NOW = LocalDateTime.of(2026, 3, 2, 7, 30).atZone(ZONE).toInstant();

    private ServiceStartTiming() {
    }

    public static void main(String[] args) throws Exception {
        Path schema = Path.of(args[0]);
        int entries = args.length > 1 ? Integer.parseInt(args[1]) : 100_000;
        int runs = args.length > 2 ? Integer.parseInt(args[2]) : 5;
        Path folder = Files.createTempDirectory("zarvid-start-timing");
        try {
            Path database = folder.resolve("databases/zarvid.sqlite");
            fill(schema, database, entries);
            List<long[]> first = new ArrayList<>();
            List<long[]> next = new ArrayList<>();
            // One discarded round: the JIT and the driver's first loads.
            for (int run = 0; run <= runs; ++run) {
                Path state = folder.resolve("java-" + run);
                long[] cold = start(database, state);
                long[] warm = start(database, state);
                if (run > 0) {
                    first.add(cold);
                    next.add(warm);
                }
            }
            System.out.printf("%,d entries, medians of %d runs, ms%n", entries, runs);
            System.out.printf("%-8s %8s %8s %12s%n", "start", "read", "re-arm", "first check");
            print("first", first);
            print("next", next);
        } finally {
            try (Stream<Path> files = Files.walk(folder)) {
                for (Path p : (Iterable<Path>) files.sorted(Comparator.reverseOrder())::iterator) {
                    Files.deleteIfExists(p);
                }
            }
        }
    }

    private static void print(String name, List<long[]> rows) {
        System.out.printf("%-8s", name);
        for (int phase = 0; phase < 3; ++phase) {
            final int p = phase;
            long[] values = rows.stream().mapToLong(r -> r[p]).sorted().toArray();
            System.out.printf(" %8.1f", values[values.length / 2] / 1e6);
        }
        System.out.println();
    }

    // Nanoseconds of expectStart (the read), start (the re-arm) and the first check.
    private static long[] start(Path database, Path stateFolder) {
        WallClock clock = new WallClock() {
            @Override
            public Instant now() {
                return NOW;
            }

            @Override
            public ZoneId zone() {
                return ZONE;
            }
        };
        RingOutlet outlet = new RingOutlet() {
            @Override
            public void ring(int rowid, String memo) {
            }

            @Override
            public void stopRinging() {
            }
        };
        AlarmService service = new AlarmService(clock, new AlarmDatabase(database), new ServiceState(stateFolder),
                outlet, new ServiceTexts(ServiceTexts.ENGLISH));
        long t0 = System.nanoTime();
        service.expectStart();
        long t1 = System.nanoTime();
        service.start();
        long t2 = System.nanoTime();
        service.check();
        long t3 = System.nanoTime();
        if (service.armed().isEmpty()) {
            throw new IllegalStateException("nothing was armed");
        }
        return new long[] {t1 - t0, t2 - t1, t3 - t2};
    }

    // Daily alarms spread over the day, switched on, as the start-up harness makes them.
    private static void fill(Path schema, Path database, int entries) throws Exception {
        Files.createDirectories(database.getParent());
        // Loading the reader first tells the driver where Debian keeps its native half.
        new AlarmDatabase(database);
        String text = new String(Files.readAllBytes(schema), StandardCharsets.UTF_8);
        try (Connection c = DriverManager.getConnection("jdbc:sqlite:" + database)) {
            try (Statement s = c.createStatement()) {
                for (String statement : text.replaceAll("(?m)^--.*$", "").split(";")) {
                    if (!statement.isBlank()) {
                        s.execute(statement);
                    }
                }
            }
            c.setAutoCommit(false);
            try (PreparedStatement s = c.prepareStatement("insert into zarvid values (?, 'normal.ogg', "
                    + "'mp3/normal.ogg', 1, 0, 99, 99, 99, ?, ?, 0, ?, ?, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0)")) {
                for (int i = 0; i < entries; ++i) {
                    int hour = (i / 60) % 24;
                    s.setString(1, "Alarm " + i);
                    s.setInt(2, hour);
                    s.setInt(3, i % 60);
                    s.setInt(4, hour >= 12 ? 1 : 0);
                    s.setInt(5, hour % 12 == 0 ? 12 : hour % 12);
                    s.addBatch();
                }
                s.executeBatch();
            }
            c.commit();
        }
    }
}
