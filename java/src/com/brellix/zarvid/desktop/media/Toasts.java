package com.brellix.zarvid.desktop.media;

import com.brellix.engine.EngineHelper;
import com.brellix.engine.EngineRenderer;
import com.brellix.zarvid.desktop.DesktopNotifier;
import com.brellix.zarvid.desktop.DesktopWindow;

/**
 * Short notices: over the scene while the window is shown, as a desktop
 * notification while it is closed (the overlay would not be seen, and the GL
 * thread that draws it does not run then).
 */
public final class Toasts {
    private Toasts() {
    }

    /** On the GL thread (the core's toasts). */
    public static void show(String text) {
        if (DesktopWindow.isShown()) {
            overlay(text);
        } else {
            DesktopNotifier.notify(DesktopNotifier.APP_NAME, text);
        }
    }

    /** From any thread. */
    public static void post(String text) {
        if (DesktopWindow.isShown()) {
            EngineRenderer.queueEvent(() -> show(text));
        } else {
            DesktopNotifier.notify(DesktopNotifier.APP_NAME, text);
        }
    }

    private static void overlay(String text) {
        try {
            EngineHelper.showToast(text);
        } catch (UnsatisfiedLinkError e) {
            System.err.println("toast: " + text);
        }
    }
}
