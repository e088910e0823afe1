package com.brellix.zarvid.desktop.media;

import com.brellix.zarvid.desktop.AppLog;
import com.brellix.zarvid.desktop.DaemonThreads;

import java.lang.System.Logger.Level;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.TimeoutException;

/**
 * The ringing volume, raised and put back on a thread of its own, so that a
 * restore never waits behind a search of the music folder and always comes
 * after the raise asked for before it. The media players that play are paused
 * before the raise (no music is heard louder) and played again after the
 * restore.
 */
public final class RingVolume {
    // The app may end right after a restore: wait for it, but not for ever.
    private static final long RESTORE_SECONDS = 12;
    private static final System.Logger LOG = AppLog.get("volume");

    private final SinkVolume volume;
    private final PlayerPause players;
    private final ExecutorService thread = DaemonThreads.single("zarvid-volume");

    /** Without pausing any player. */
    public RingVolume(SinkVolume volume) {
        this(volume, PlayerPause.NONE);
    }

    public RingVolume(SinkVolume volume, PlayerPause players) {
        this.volume = volume;
        this.players = players;
    }

    /** Returns at once. */
    public void raise() {
        thread.execute(() -> {
            try {
                players.pausePlaying();
            } finally {
                volume.raise();
            }
        });
    }

    /** A ring's raise has not been put back yet (perhaps by a run that crashed). */
    public boolean restorePending() {
        return volume.restorePending();
    }

    /**
     * Puts back what a ring raised, and waits for it; nothing when nothing was
     * raised, so it may be asked at every end of a ring and more than once.
     */
    public void restore() {
        try {
            thread.submit(() -> {
                try {
                    volume.restore();
                } finally {
                    players.resumePaused();
                }
            }).get(RESTORE_SECONDS, TimeUnit.SECONDS);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        } catch (ExecutionException e) {
            LOG.log(Level.ERROR, "the volume could not be restored", e.getCause());
        } catch (TimeoutException e) {
            // It goes on behind; a restore that never finishes is done again at the next start.
            LOG.log(Level.WARNING, "the sound server is slow to restore the volume");
        }
    }

    /** Blocks until what was asked so far has run; for tests. */
    public void drain() throws InterruptedException, ExecutionException {
        thread.submit(() -> { }).get();
    }
}
