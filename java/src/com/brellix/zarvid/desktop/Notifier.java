package com.brellix.zarvid.desktop;

import java.util.function.Consumer;

/** Where desktop notices go: the session bus's notification server in the program, a list in tests. */
public interface Notifier {
    /** From any thread; returns at once. */
    void notify(String summary, String body);

    /**
     * Shows the notice, replacing one shown under the same key. `onAction` is given the id of the
     * action the person chose, on a thread of the notifier's own, at most once per showing; a
     * notifier that cannot offer actions shows the texts alone. From any thread; returns at once.
     */
    default void show(Notice notice, Consumer<String> onAction) {
        notify(notice.summary(), notice.body());
    }

    /**
     * Shows the notice in the place of the one shown under `former` (a ring's, then its snooze's),
     * which is gone afterwards; without one, as {@link #show}.
     */
    default void replace(String former, Notice notice, Consumer<String> onAction) {
        withdraw(former);
        show(notice, onAction);
    }

    /** Takes back the notice shown under this key, if it is still shown. */
    default void withdraw(String key) {
    }
}
