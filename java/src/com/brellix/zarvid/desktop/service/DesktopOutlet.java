package com.brellix.zarvid.desktop.service;

import com.brellix.zarvid.desktop.DesktopNotifier;
import com.brellix.zarvid.desktop.DesktopWindow;
import com.brellix.zarvid.zarvid;

/**
 * Rings on the desktop: a closed window is opened by the waiting main thread, a
 * shown one is brought to the front on the GL thread; the ringing screen
 * follows from the activity state through the foreground hook.
 */
public final class DesktopOutlet implements RingOutlet {
    private final ServiceTexts texts;
    private final Autostart autostart;
    private volatile String ringingText = "";

    public DesktopOutlet(ServiceTexts texts, Autostart autostart) {
        this.texts = texts;
        this.autostart = autostart;
    }

    @Override
    public void ring(int rowid, String text) {
        ringingText = text;
        DesktopWindow.requestFront();
    }

    @Override
    public void stopRinging() {
        if (DesktopWindow.isShown()) {
            zarvid.postEnd();
        }
    }

    @Override
    public void notice(String summary, String body) {
        DesktopNotifier.notify(summary, body);
    }

    // With the window closed the process waits only for alarms; with none left it ends
    // (as it does when the window closes with nothing armed).
    @Override
    public void idle() {
        if (!DesktopWindow.isShown()) {
            DesktopWindow.requestQuit();
        }
    }

    @Override
    public void armedChanged(boolean anythingArmed) {
        if (autostart != null) {
            autostart.update(anythingArmed);
        }
    }

    /** The window could not be opened for a ring (no display): say so on the desktop. */
    public void windowUnavailable() {
        DesktopNotifier.notify(texts.appName(), ringingText);
    }
}
