package com.brellix.zarvid.desktop.service;

import com.brellix.zarvid.ZarvidHost;
import com.brellix.zarvid.desktop.DesktopHost;
import com.brellix.zarvid.desktop.WindowState;
import com.brellix.zarvid.zarvid;

/**
 * What the desktop program's main thread tells the service about the window,
 * and what it learns back: whether the process stays without a window. The
 * program calls the static methods; they go to the installed desktop host.
 */
public final class WindowLifecycle {
    private final WindowState window;
    private final AlarmService alarms;
    private final DesktopOutlet outlet;

    public WindowLifecycle(WindowState window, AlarmService alarms, DesktopOutlet outlet) {
        this.window = window;
        this.alarms = alarms;
        this.outlet = outlet;
    }

    /**
     * The window is up; at the program's start, before the first screen reads
     * the activity state, so that a ring the service finds after that read is
     * brought to the front like every later one.
     */
    public static void windowOpened() {
        WindowLifecycle lifecycle = installed();
        if (lifecycle != null) {
            lifecycle.opened();
        }
    }

    /** The window closed (closed by the person, the app ended, a ring timed out): see {@link #closed}. */
    public static boolean windowClosed() {
        WindowLifecycle lifecycle = installed();
        return lifecycle != null && lifecycle.closed();
    }

    /** The window could not be opened again (no display): a ring is told on the desktop instead. */
    public static void windowUnavailable() {
        WindowLifecycle lifecycle = installed();
        if (lifecycle != null) {
            lifecycle.unavailable();
        }
    }

    public void opened() {
        window.setShown(true);
        // A quit that came while the window was being made found it not yet shown: it ends it now;
        // so does the end of the ring it was opened for.
        boolean noLongerWanted = window.takeCloseOnOpen();
        if (window.quitRequested() || noLongerWanted) {
            outlet.closeWindow();
        }
    }

    /**
     * A ring whose screen was up is over with the window; one that came as the
     * window was closing opens it again. True when the process is to stay and
     * wait without a window: something is armed or rings, and nobody asked to quit.
     */
    public boolean closed() {
        window.setShown(false);
        try {
            // A window closed at once (the start at login) comes before the service knows what is armed.
            alarms.awaitStart();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            return false;
        }
        if (window.quitRequested()) {
            return false;
        }
        if (alarms.isRingingUnseen()) {
            // It rang as the window was closing: the window is wanted again at once.
            window.requestShow();
            return true;
        }
        alarms.ringingEnded();
        return alarms.anythingArmed();
    }

    public void unavailable() {
        if (alarms.isRinging()) {
            outlet.windowUnavailable();
        }
    }

    private static WindowLifecycle installed() {
        ZarvidHost host = zarvid.installedHost();
        return host instanceof DesktopHost ? ((DesktopHost) host).lifecycle() : null;
    }
}
