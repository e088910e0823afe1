package com.brellix.zarvid.desktop.service;

/** What a ring does outside the policy: the window and desktop notifications. */
public interface RingOutlet {
    /** The entry rings: show the ringing screen (opening or raising the window). */
    void ring(int rowid, String memo);

    /** Nobody answered: close the ringing window. */
    void stopRinging();

    /**
     * A ring of this entry ended, however it ended (dismissed, snoozed, unanswered, its
     * window closed, the service stopping): put back what the ring changed (the volume).
     */
    default void ringEnded(int rowid) {
    }

    /** A desktop notification. */
    void notice(String summary, String body);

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
