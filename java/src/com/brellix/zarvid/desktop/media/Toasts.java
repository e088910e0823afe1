package com.brellix.zarvid.desktop.media;

import com.brellix.engine.EngineHelper;
import com.brellix.zarvid.desktop.AppLog;
import com.brellix.zarvid.desktop.DesktopNotifier;
import com.brellix.zarvid.desktop.Notifier;
import com.brellix.zarvid.desktop.WindowState;

import java.lang.System.Logger.Level;
import java.util.concurrent.Executor;
import java.util.function.Consumer;

/**
 * Short notices: over the scene while the window is shown, as a desktop
 * notification while it is closed (the overlay would not be seen, and the GL
 * thread that draws it does not run then).
 */
public final class Toasts {
    private static final System.Logger LOG = AppLog.get("media");

    private final WindowState window;
    private final Notifier notifier;
    private final Consumer<String> overlay;
    private final Executor glThread;

    /** overlay: shows a toast over the scene, on the GL thread; glThread: the GL thread's queue. */
    public Toasts(WindowState window, Notifier notifier, Consumer<String> overlay, Executor glThread) {
        this.window = window;
        this.notifier = notifier;
        this.overlay = overlay;
        this.glThread = glThread;
    }

    /** On the GL thread (the core's toasts). */
    public void show(String text) {
        if (window.isShown()) {
            overlay.accept(text);
        } else {
            notifier.notify(DesktopNotifier.APP_NAME, text);
        }
    }

    /** From any thread. */
    public void post(String text) {
        if (window.isShown()) {
            glThread.execute(() -> show(text));
        } else {
            notifier.notify(DesktopNotifier.APP_NAME, text);
        }
    }

    /** The engine's overlay; without the native core the toast goes to the log. */
    public static void overlay(String text) {
        try {
            EngineHelper.showToast(text);
        } catch (UnsatisfiedLinkError e) {
            LOG.log(Level.INFO, "toast: " + text);
        }
    }
}
