package com.brellix.zarvid.desktop;

import com.brellix.engine.EngineRenderer;
import com.brellix.zarvid.desktop.media.CommandRunner;
import com.brellix.zarvid.desktop.media.Toasts;
import com.brellix.zarvid.zarvid;

import java.util.concurrent.Executor;
import java.util.function.Consumer;

/**
 * What the desktop host reaches outside the Java part: the GL thread's queue, the
 * program's window and its end, the toast overlay, desktop notices and other
 * programs (the sound server's tools among them). Tests give their own.
 */
public record Desktop(Executor glThread, WindowActions window, Runnable endApp, Consumer<String> overlay,
        Notifier notifier, CommandRunner programs, CommandRunner soundServer) {
    /** The desktop program's own. */
    public static Desktop system() {
        return new Desktop(EngineRenderer::queueEvent, DesktopWindow.NATIVE, zarvid::postEnd, Toasts::overlay,
                new DesktopNotifier(), CommandRunner.SYSTEM, CommandRunner.UNTRANSLATED);
    }
}
