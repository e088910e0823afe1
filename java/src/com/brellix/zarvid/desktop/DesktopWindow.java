package com.brellix.zarvid.desktop;

import com.brellix.zarvid.ZarvidHost;
import com.brellix.zarvid.zarvid;

import java.lang.System.Logger.Level;

/**
 * The window's side of the desktop program's calls: the main thread's wait
 * while the window is closed, which goes to the installed host's window state,
 * and the native methods the program registers here, which act on its window.
 */
public final class DesktopWindow {
    /** What the waiting main thread is to do next, as the program reads it. */
    public static final int QUIT = 0;
    public static final int SHOW = 1;
    public static final int RUN = 2;

    private static final System.Logger LOG = AppLog.get("window");

    /** The program's window, through the native methods; without them each action says so in the log. */
    public static final WindowActions NATIVE = new WindowActions() {
        @Override
        public void bringToFront() {
            try {
                nativeBringToFront();
            } catch (UnsatisfiedLinkError e) {
                LOG.log(Level.WARNING, "no desktop window to bring to the front");
            }
        }

        @Override
        public void raise() {
            try {
                nativeRaise();
            } catch (UnsatisfiedLinkError e) {
                LOG.log(Level.WARNING, "no desktop window to raise");
            }
        }
    };

    private DesktopWindow() {
    }

    /**
     * The desktop program's main thread, while the window is closed: blocks until
     * the window is wanted again or the process is to end. Without the desktop
     * host there is nothing to wait for: the process ends.
     */
    public static int awaitRequest() {
        ZarvidHost host = zarvid.installedHost();
        if (!(host instanceof DesktopHost)) {
            return QUIT;
        }
        try {
            switch (((DesktopHost) host).window().awaitRequest()) {
                case SHOW:
                    return SHOW;
                case RUN:
                    return RUN;
                default:
                    return QUIT;
            }
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            return QUIT;
        }
    }

    // Registered by the desktop program, which owns the window.
    private static native void nativeBringToFront();

    private static native void nativeRaise();
}
