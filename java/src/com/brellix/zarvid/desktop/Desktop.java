package com.brellix.zarvid.desktop;

import com.brellix.engine.EngineRenderer;
import com.brellix.zarvid.desktop.media.BusPlayers;
import com.brellix.zarvid.desktop.media.CommandRunner;
import com.brellix.zarvid.desktop.media.PlayerPause;
import com.brellix.zarvid.desktop.media.Toasts;
import com.brellix.zarvid.zarvid;

import java.util.concurrent.Executor;
import java.util.function.Consumer;

/**
 * What the desktop host reaches outside the Java part: the GL thread's queue, the
 * program's window and its end, the toast overlay, desktop notices, other
 * programs (the sound server's tools among them) and the media players a ring
 * pauses. Tests give their own.
 */
public record Desktop(Executor glThread, WindowActions window, Runnable endApp, Consumer<String> overlay,
        Notifier notifier, CommandRunner programs, CommandRunner soundServer, PlayerPause players) {
    /** Without media players to pause. */
    public Desktop(Executor glThread, WindowActions window, Runnable endApp, Consumer<String> overlay,
            Notifier notifier, CommandRunner programs, CommandRunner soundServer) {
        this(glThread, window, endApp, overlay, notifier, programs, soundServer, PlayerPause.NONE);
    }

    /** The desktop program's own: every notice and the players through the session bus (notify-send without one). */
    public static Desktop system() {
        return new Desktop(EngineRenderer::queueEvent, DesktopWindow.NATIVE, zarvid::postEnd, Toasts::overlay,
                BusNotifier.system(), CommandRunner.SYSTEM, CommandRunner.UNTRANSLATED, BusPlayers.system());
    }
}
