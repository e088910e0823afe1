package com.brellix.zarvid.desktop.service;

import com.brellix.zarvid.desktop.Notice;

import java.util.function.Consumer;

/** What a ring does outside the policy: the window and desktop notifications. */
public interface RingOutlet {
    /** The entry rings: show the ringing screen (opening or raising the window). */
    void ring(int rowid, String memo);

    /** Nobody answered, or the ring was answered elsewhere: close the ringing window. */
    void stopRinging();

    /**
     * A ring of this entry ended, however it ended (dismissed, snoozed, unanswered, its
     * window closed, the service stopping): put back what the ring changed (the volume).
     */
    default void ringEnded(int rowid) {
    }

    /**
     * A desktop notice, replacing one shown under its key; `onAction` is given the id of the
     * answer chosen, on the notifier's thread (never on the caller's). From any thread; returns at once.
     */
    default void notice(Notice notice, Consumer<String> onAction) {
        notice(notice.summary(), notice.body());
    }

    /** The texts of a notice, for an outlet that shows no answers. */
    default void notice(String summary, String body) {
    }

    /** A notice in the place of the one shown under `former`, which is gone afterwards. */
    default void replace(String former, Notice notice, Consumer<String> onAction) {
        withdraw(former);
        notice(notice, onAction);
    }

    /** Takes back the notice shown under this key, if it is still shown. */
    default void withdraw(String key) {
    }

    /**
     * After a check: nothing is armed and nothing rings (the last due occurrence was told,
     * not rung). A process that stays only for its alarms may end.
     */
    default void idle() {
    }

    /** Something was armed or disarmed: true while anything is armed. */
    default void armedChanged(boolean anythingArmed) {
    }
}
