package com.brellix.zarvid.desktop.service;

import com.brellix.zarvid.desktop.service.InstanceServer.Reply;

import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.sql.SQLException;
import java.time.LocalDateTime;
import java.util.List;
import java.util.Map;

/**
 * The command line's requests: "list" (and "list json"), "skip ROWID", "snooze MINUTES"
 * (1 to 60) and "dismiss". The running instance serves them on its socket; without one, the
 * desktop program runs a single request here ({@link #offline}) while it holds the instance
 * lock, so that nothing writes beside a running instance either way.
 */
public final class ClientRequests {
    public static final int MOST_SNOOZE_MINUTES = 60;

    /** What the requests need of the service: the running one's, or a stand-in without one. */
    private interface Ways {
        Map<Integer, LocalDateTime> nextRings(List<AlarmEntry> entries);

        Skip skip(int rowid);

        /** The rowid answered; 0 when nothing rings. */
        int answer(int snoozeMinutes);
    }

    private final AlarmDatabase database;
    private final ServiceTexts texts;
    private final Ways ways;

    private ClientRequests(AlarmDatabase database, ServiceTexts texts, Ways ways) {
        this.database = database;
        this.texts = texts;
        this.ways = ways;
    }

    /** The running instance's: its service answers what rings and arms the skip. */
    public static void serve(InstanceServer server, AlarmService alarms, AlarmDatabase database,
            ServiceTexts texts) {
        new ClientRequests(database, texts, new Ways() {
            @Override
            public Map<Integer, LocalDateTime> nextRings(List<AlarmEntry> entries) {
                return alarms.nextRings();
            }

            @Override
            public Skip skip(int rowid) {
                return alarms.skip(rowid);
            }

            @Override
            public int answer(int snoozeMinutes) {
                return alarms.answer(0, snoozeMinutes);
            }
        }).addTo(server);
    }

    private void addTo(InstanceServer server) {
        server.on("list", this::list).on("skip", this::skip).on("snooze", this::snooze).on("dismiss", this::dismiss);
    }

    /**
     * One request without a running instance, on the data folder `home`; the caller holds the
     * instance lock. "list" reads the database and the saved state and writes nothing; "skip"
     * starts the service without a window (it arms from the database as every start does),
     * skips and ends; with no instance nothing rings. Returns "ok" or "error", a line end, and
     * the reply's text, in UTF-8.
     */
    public static byte[] offline(String home, String request) {
        Path folder = Path.of(home);
        AlarmDatabase database = new AlarmDatabase(folder.resolve("databases/zarvid.sqlite"));
        ServiceState state = new ServiceState(folder.resolve("java"));
        SystemWallClock clock = new SystemWallClock();
        ServiceTexts texts = ServiceTexts.fromEnvironment();
        InstanceServer requests = new InstanceServer(null);
        new ClientRequests(database, texts, new Ways() {
            @Override
            public Map<Integer, LocalDateTime> nextRings(List<AlarmEntry> entries) {
                state.load();
                return EntryListing.predicted(entries, state,
                        LocalDateTime.ofInstant(clock.now(), clock.zone()).withNano(0));
            }

            @Override
            public Skip skip(int rowid) {
                AlarmService service = new AlarmService(clock, database, state, new QuietOutlet(), texts);
                service.start();
                return service.skip(rowid);
            }

            @Override
            public int answer(int snoozeMinutes) {
                return 0;
            }
        }).addTo(requests);
        Reply reply = requests.handle(request);
        return ((reply.isOk() ? "ok" : "error") + "\n" + reply.text()).getBytes(StandardCharsets.UTF_8);
    }

    // Nothing rings in a run for one request; what it arms rings in the next start of the program.
    private static final class QuietOutlet implements RingOutlet {
        @Override
        public void ring(int rowid, String memo) {
        }

        @Override
        public void stopRinging() {
        }
    }

    private Reply list(String arguments) {
        if (!arguments.isEmpty() && !arguments.equals("json")) {
            return Reply.error("list takes \"json\" or nothing, not \"" + arguments + "\"");
        }
        List<AlarmEntry> entries;
        try {
            entries = database.readAll();
        } catch (SQLException e) {
            return Reply.error("cannot read " + database.file() + ": " + e.getMessage());
        }
        List<EntryListing.Row> rows = EntryListing.rows(entries, ways.nextRings(entries));
        return Reply.ok(arguments.isEmpty() ? EntryListing.columns(rows) : EntryListing.json(rows));
    }

    private Reply skip(String arguments) {
        int rowid = number(arguments, 1, Integer.MAX_VALUE);
        if (rowid == 0) {
            return Reply.error("skip wants a rowid (a whole number from 1), not \"" + arguments + "\"");
        }
        Skip skip = ways.skip(rowid);
        return new Reply(skip.done(), skip.answer(texts));
    }

    private Reply snooze(String arguments) {
        int minutes = number(arguments, 1, MOST_SNOOZE_MINUTES);
        if (minutes == 0) {
            return Reply.error("snooze wants minutes from 1 to " + MOST_SNOOZE_MINUTES + ", not \"" + arguments + "\"");
        }
        return answered(ways.answer(minutes));
    }

    private Reply dismiss(String arguments) {
        if (!arguments.isEmpty()) {
            return Reply.error("dismiss takes no arguments");
        }
        return answered(ways.answer(0));
    }

    private Reply answered(int rowid) {
        return rowid == 0 ? Reply.error(texts.nothingRings()) : Reply.ok("");
    }

    // The whole number in [least, most]; 0 for anything else.
    private static int number(String text, int least, int most) {
        if (text.isEmpty() || text.length() > 10 || !text.chars().allMatch(c -> c >= '0' && c <= '9')) {
            return 0;
        }
        long value = Long.parseLong(text);
        return value >= least && value <= most ? (int) value : 0;
    }
}
