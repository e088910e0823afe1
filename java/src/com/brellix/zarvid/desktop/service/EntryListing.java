package com.brellix.zarvid.desktop.service;

import java.time.LocalDateTime;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.Optional;

/**
 * The command line's list of entries: rowid, kind, switch, next ring (local time), repeat in
 * words and memo, as aligned columns or as JSON. The words are English whatever the
 * language: the list is read by scripts as much as by people.
 */
final class EntryListing {
    /** One entry as listed; `next` null when it does not ring again. */
    record Row(int rowid, String kind, boolean on, LocalDateTime next, String repeat, String memo) {
    }

    private static final String[] WEEKDAYS = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    private static final String[] HEADS = {"ROWID", "KIND", "ON", "NEXT RING", "REPEAT", "MEMO"};

    private EntryListing() {
    }

    static List<Row> rows(List<AlarmEntry> entries, Map<Integer, LocalDateTime> next) {
        List<Row> rows = new ArrayList<>();
        for (AlarmEntry entry : entries) {
            rows.add(new Row(entry.rowid(), entry.isTimer() ? "timer" : "alarm", entry.switchedOn(),
                    entry.switchedOn() ? next.get(entry.rowid()) : null, repeat(entry), entry.memo()));
        }
        return rows;
    }

    /** The kind of repeat, by the same precedence as the calendar's. */
    static String repeat(AlarmEntry entry) {
        if (entry.isTimer()) {
            return entry.year() == 0 ? "paused" : "once";
        }
        if (entry.hour24() == AlarmEntry.EVERY) {
            return "hourly";
        }
        if (entry.weekOn() == 1) {
            List<String> days = new ArrayList<>();
            int[] flags = entry.weekdays();
            for (int d = 0; d < 7; ++d) {
                if (flags[d] == 1) {
                    days.add(WEEKDAYS[d]);
                }
            }
            return days.isEmpty() ? "weekly, no day" : "weekly " + String.join(",", days);
        }
        String lastDay = entry.day() == 98 ? ", last day" : "";
        if (entry.day() == AlarmEntry.EVERY) {
            return "daily";
        }
        if (entry.month() == AlarmEntry.EVERY) {
            return "monthly" + lastDay;
        }
        if (entry.year() == AlarmEntry.EVERY) {
            return "yearly" + lastDay;
        }
        return "once";
    }

    /**
     * The next rings as a start of the service would arm them from the saved state, without
     * writing anything: a saved moment still ahead, else the next from now past a pending
     * skip; a pending snooze when it comes first.
     */
    static Map<Integer, LocalDateTime> predicted(List<AlarmEntry> entries, ServiceState state, LocalDateTime now) {
        Map<Integer, LocalDateTime> next = new HashMap<>();
        for (AlarmEntry entry : entries) {
            if (!entry.switchedOn()) {
                continue;
            }
            int rowid = entry.rowid();
            LocalDateTime saved = state.armed.get(rowid);
            Optional<LocalDateTime> moment;
            if (saved != null && saved.isAfter(now) && Occurrences.isOccurrence(entry, saved)) {
                moment = Optional.of(saved);
            } else {
                moment = RingCalendar.nextRingAfter(entry, now);
                LocalDateTime skipped = state.skipped.get(rowid);
                if (moment.isPresent() && moment.get().equals(skipped)) {
                    moment = RingCalendar.nextRingAfter(entry, skipped);
                }
            }
            LocalDateTime snoozed = state.snoozed.get(rowid);
            if (snoozed != null && snoozed.isAfter(now) && (moment.isEmpty() || snoozed.isBefore(moment.get()))) {
                moment = Optional.of(snoozed);
            }
            moment.ifPresent(m -> next.put(rowid, m));
        }
        return next;
    }

    static String columns(List<Row> rows) {
        List<String[]> cells = new ArrayList<>();
        cells.add(HEADS);
        for (Row row : rows) {
            cells.add(new String[] {Integer.toString(row.rowid()), row.kind(), row.on() ? "on" : "off",
                row.next() == null ? "-" : iso(row.next()), row.repeat(), plain(row.memo())});
        }
        int[] widths = new int[HEADS.length];
        for (String[] line : cells) {
            for (int c = 0; c < line.length; ++c) {
                widths[c] = Math.max(widths[c], line[c].length());
            }
        }
        StringBuilder text = new StringBuilder();
        for (String[] line : cells) {
            StringBuilder out = new StringBuilder();
            // The rowid is a number: right-aligned; the memo is last and free.
            out.append(" ".repeat(widths[0] - line[0].length())).append(line[0]);
            for (int c = 1; c < line.length; ++c) {
                out.append("  ").append(line[c]);
                if (c < line.length - 1) {
                    out.append(" ".repeat(widths[c] - line[c].length()));
                }
            }
            text.append(out.toString().stripTrailing()).append('\n');
        }
        return text.toString();
    }

    static String json(List<Row> rows) {
        StringBuilder text = new StringBuilder("[");
        for (int i = 0; i < rows.size(); ++i) {
            Row row = rows.get(i);
            text.append(i == 0 ? "\n  " : ",\n  ").append("{\"rowid\": ").append(row.rowid())
                    .append(", \"kind\": ").append(quoted(row.kind()))
                    .append(", \"on\": ").append(row.on())
                    .append(", \"next\": ").append(row.next() == null ? "null" : quoted(iso(row.next())))
                    .append(", \"repeat\": ").append(quoted(row.repeat()))
                    .append(", \"memo\": ").append(quoted(row.memo())).append('}');
        }
        return text.append(rows.isEmpty() ? "]\n" : "\n]\n").toString();
    }

    /** ISO 8601 local time with seconds: 2026-03-03T07:00:00. */
    static String iso(LocalDateTime moment) {
        return String.format(java.util.Locale.ROOT, "%04d-%02d-%02dT%02d:%02d:%02d", moment.getYear(),
                moment.getMonthValue(), moment.getDayOfMonth(), moment.getHour(), moment.getMinute(),
                moment.getSecond());
    }

    // A memo's line ends and other control characters would break the columns.
    private static String plain(String memo) {
        StringBuilder out = new StringBuilder();
        memo.codePoints().forEach(c -> out.appendCodePoint(Character.isISOControl(c) ? ' ' : c));
        return out.toString();
    }

    private static String quoted(String text) {
        StringBuilder out = new StringBuilder("\"");
        for (char c : text.toCharArray()) {
            switch (c) {
                case '"' -> out.append("\\\"");
                case '\\' -> out.append("\\\\");
                case '\n' -> out.append("\\n");
                case '\r' -> out.append("\\r");
                case '\t' -> out.append("\\t");
                default -> {
                    if (c < 0x20) {
                        out.append(String.format(java.util.Locale.ROOT, "\\u%04x", (int) c));
                    } else {
                        out.append(c);
                    }
                }
            }
        }
        return out.append('"').toString();
    }
}
