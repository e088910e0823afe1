package com.brellix.zarvid.desktop;

import java.util.List;

/**
 * A desktop notice: what it says, the answers it offers, and how insistent it is.
 * A notice shown again under the same key replaces the one before (a ring's
 * notice, then its snooze's), and the key withdraws it.
 */
public record Notice(String key, String summary, String body, List<Action> actions, boolean critical,
        boolean resident) {
    /** An answer on the notice: `id` comes back to the caller, `label` is shown. */
    public record Action(String id, String label) {
    }

    public Notice {
        key = key == null ? "" : key;
        summary = summary == null ? "" : summary;
        body = body == null ? "" : body;
        actions = actions == null ? List.of() : List.copyOf(actions);
    }

    /** A plain notice: no key, no answers, normal urgency. */
    public static Notice plain(String summary, String body) {
        return new Notice("", summary, body, List.of(), false, false);
    }
}
