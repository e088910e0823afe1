package com.brellix.zarvid.desktop.media;

import com.brellix.zarvid.desktop.AppLog;
import com.brellix.zarvid.desktop.SessionBus;

import java.lang.System.Logger.Level;
import java.util.List;
import java.util.Optional;
import java.util.function.Supplier;

/** The media players on the session bus (MPRIS), paused and played again around a ring. */
public final class BusPlayers implements PlayerPause {
    private static final System.Logger LOG = AppLog.get("volume");

    private final Supplier<Optional<SessionBus>> bus;

    /** bus: asked at each ring; without one nothing is paused. */
    public BusPlayers(Supplier<Optional<SessionBus>> bus) {
        this.bus = bus;
    }

    /** The user's session bus. */
    public static BusPlayers system() {
        return new BusPlayers(SessionBus::user);
    }

    // A failure here must not keep the volume from being raised or put back.
    @Override
    public void pausePlaying() {
        try {
            bus.get().ifPresent(connection -> say("paused for the ring", connection.pausePlayers()));
        } catch (RuntimeException e) {
            LOG.log(Level.ERROR, "the media players could not be paused", e);
        }
    }

    @Override
    public void resumePaused() {
        try {
            bus.get().ifPresent(connection -> say("played again after the ring", connection.resumePlayers()));
        } catch (RuntimeException e) {
            LOG.log(Level.ERROR, "the media players could not be played again", e);
        }
    }

    private static void say(String what, List<String> players) {
        if (!players.isEmpty()) {
            LOG.log(Level.INFO, what + ": " + String.join(", ", players));
        }
    }
}
