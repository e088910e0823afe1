package com.brellix.zarvid.desktop.service;

import com.brellix.zarvid.desktop.AppLog;

import java.lang.System.Logger.Level;
import java.time.LocalDateTime;
import java.util.Iterator;
import java.util.Map;

/**
 * Holds the saved state to what the records allow. The file is outside input:
 * a moment later than an entry can have (a clock that ran fast and was set
 * right, a damaged or foreign file) would silence the entry until then, so it
 * is discarded with a log line, and the entry is armed as one the state knows
 * nothing of. One bad value costs only itself.
 */
final class StateCheck {
    private static final System.Logger LOG = AppLog.get("service");

    private StateCheck() {
    }

    static void discardImplausible(ServiceState state, Map<Integer, AlarmEntry> entries, LocalDateTime now) {
        LocalDateTime lastSnooze = now.plusMinutes(AlarmService.SNOOZE_LONG_MINUTES);
        check(state.skipped, "skipped", entries, now, null, Map.of());
        // Beyond a skipped occurrence the entry is armed for the one after it.
        check(state.armed, "armed", entries, now, null, state.skipped);
        check(state.rung, "rung", entries, now, null, Map.of());
        check(state.snoozed, "snoozed", entries, now, lastSnooze, Map.of());
        // A ring under way was an occurrence or a snooze.
        check(state.ringing, "ringing", entries, now, lastSnooze, Map.of());
    }

    // latestOther: a moment up to which a value is fine whatever the entry's occurrences are; null: none.
    // skipped: occurrences skipped, from which the entry's next one counts instead of from now.
    private static void check(Map<Integer, LocalDateTime> map, String name, Map<Integer, AlarmEntry> entries,
            LocalDateTime now, LocalDateTime latestOther, Map<Integer, LocalDateTime> skipped) {
        for (Iterator<Map.Entry<Integer, LocalDateTime>> it = map.entrySet().iterator(); it.hasNext();) {
            Map.Entry<Integer, LocalDateTime> e = it.next();
            AlarmEntry entry = entries.get(e.getKey());
            if (entry == null) {
                continue;
            }
            LocalDateTime moment = e.getValue();
            LocalDateTime latest;
            try {
                LocalDateTime skip = skipped.get(e.getKey());
                latest = name.equals("snoozed") ? latestOther
                        : Occurrences.latestPlausible(entry, skip != null && skip.isAfter(now) ? skip : now);
                if (latestOther != null && latestOther.isAfter(latest)) {
                    latest = latestOther;
                }
            } catch (RuntimeException failure) {
                LOG.log(Level.ERROR, "cannot check the saved " + name + " moment of alarm " + e.getKey(), failure);
                it.remove();
                continue;
            }
            if (moment.isAfter(latest)) {
                LOG.log(Level.WARNING, "discarding the saved " + name + " moment " + moment + " of alarm " + e.getKey()
                        + ": later than " + latest + ", the latest it can be");
                it.remove();
            }
        }
    }
}
