package com.brellix.zarvid.desktop.service;

import com.brellix.zarvid.ZarvidHost;
import com.brellix.zarvid.desktop.DesktopHost;
import com.brellix.zarvid.desktop.DesktopWindow;
import com.brellix.zarvid.zarvid;

/**
 * What the desktop program's main thread tells the service about the window,
 * and what it learns back: whether the process stays without a window.
 */
public final class WindowLifecycle {
    private WindowLifecycle() {
    }

    /**
     * The window is up; at the program's start, before the first screen reads
     * the activity state, so that a ring the service finds after that read is
     * brought to the front like every later one.
     */
    public static void windowOpened() {
        DesktopWindow.setShown(true);
    }

    /**
     * The window closed (closed by the person, the app ended, a ring timed out):
     * a ring whose screen was up is over with it; one that came as the window
     * was closing opens it again. True when the process is to stay and wait
     * without a window: something is armed or rings, and nobody asked to quit.
     */
    public static boolean windowClosed() {
        DesktopWindow.setShown(false);
        AlarmService alarms = alarms();
        if (alarms == null) {
            return false;
        }
        try {
            // A window closed at once (the start at login) comes before the service knows what is armed.
            alarms.awaitStart();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            return false;
        }
        if (DesktopWindow.quitRequested()) {
            return false;
        }
        if (alarms.isRingingUnseen()) {
            // It rang as the window was closing: the window is wanted again at once.
            DesktopWindow.requestShow();
            return true;
        }
        alarms.ringingEnded();
        return alarms.anythingArmed();
    }

    /** The window could not be opened again (no display): a ring is told on the desktop instead. */
    public static void windowUnavailable() {
        ZarvidHost host = zarvid.host();
        if (host instanceof DesktopHost && ((DesktopHost) host).alarms().isRinging()) {
            ((DesktopHost) host).outlet().windowUnavailable();
        }
    }

    private static AlarmService alarms() {
        ZarvidHost host = zarvid.host();
        return host instanceof DesktopHost ? ((DesktopHost) host).alarms() : null;
    }
}
