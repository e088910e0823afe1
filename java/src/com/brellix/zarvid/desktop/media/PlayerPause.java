package com.brellix.zarvid.desktop.media;

/**
 * The person's media players around a ring: those playing are paused when it
 * starts, and those it paused are played again when it ends, unless they were
 * started, paused or stopped by someone else meanwhile. Blocking; called on the
 * ringing volume's thread.
 */
public interface PlayerPause {
    /** No players to pause (tests, and a desktop without a session bus). */
    PlayerPause NONE = new PlayerPause() {
        @Override
        public void pausePlaying() {
        }

        @Override
        public void resumePaused() {
        }
    };

    void pausePlaying();

    /** Nothing when nothing was paused, so it may be asked at every end of a ring. */
    void resumePaused();
}
