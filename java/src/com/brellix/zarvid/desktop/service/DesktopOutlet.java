package com.brellix.zarvid.desktop.service;

import com.brellix.zarvid.desktop.Notice;
import com.brellix.zarvid.desktop.Notifier;
import com.brellix.zarvid.desktop.WindowState;

import java.util.function.Consumer;

/**
 * Rings on the desktop: a closed window is opened by the waiting main thread, a
 * shown one is brought to the front on the GL thread; the ringing screen
 * follows from the activity state through the foreground hook. Every end of a
 * ring puts back the volume it raised.
 */
public final class DesktopOutlet implements RingOutlet {
    private final ServiceTexts texts;
    private final Autostart autostart;
    private final WindowState window;
    private final Notifier notifier;
    private final Runnable endApp;
    private final Runnable restoreVolume;
    private volatile String ringingText = "";

    /**
     * autostart: null leaves the login start alone; endApp: ends the running
     * screen and closes the window; restoreVolume: puts back what a ring raised,
     * doing nothing when nothing was raised.
     */
    public DesktopOutlet(ServiceTexts texts, Autostart autostart, WindowState window, Notifier notifier,
            Runnable endApp, Runnable restoreVolume) {
        this.texts = texts;
        this.autostart = autostart;
        this.window = window;
        this.notifier = notifier;
        this.endApp = endApp;
        this.restoreVolume = restoreVolume;
    }

    @Override
    public void ring(int rowid, String text) {
        ringingText = text;
        window.requestFront();
    }

    // A window not yet up for the ring (a closed one the main thread is to open) must not
    // open on the main screen once the ring is over: the wish is taken back.
    @Override
    public void stopRinging() {
        if (window.withdrawFront()) {
            endApp.run();
        }
    }

    /** Ends the running screen and closes the window, when there is one. */
    public void closeWindow() {
        if (window.isShown()) {
            endApp.run();
        }
    }

    /**
     * However the ring ended: the ringing screen's own exits put the volume back
     * too, and the second restore finds nothing left to do. Waits for the sound
     * server (a few seconds at most), since the process may end right after:
     * call it without holding the service's lock.
     */
    @Override
    public void ringEnded(int rowid) {
        restoreVolume.run();
    }

    @Override
    public void notice(Notice notice, Consumer<String> onAction) {
        notifier.show(notice, onAction == null ? id -> { } : onAction);
    }

    @Override
    public void replace(String former, Notice notice, Consumer<String> onAction) {
        notifier.replace(former, notice, onAction == null ? id -> { } : onAction);
    }

    @Override
    public void withdraw(String key) {
        notifier.withdraw(key);
    }

    // With the window closed the process waits only for alarms; with none left it ends
    // (as it does when the window closes with nothing armed).
    @Override
    public void idle() {
        if (!window.isShown()) {
            window.requestQuit();
        }
    }

    @Override
    public void armedChanged(boolean anythingArmed) {
        if (autostart != null) {
            autostart.update(anythingArmed);
        }
    }

    /**
     * The window could not be opened for a ring (no display): say so on the
     * desktop, and that it makes no sound, so that nobody waits to hear it.
     */
    public void windowUnavailable() {
        notifier.show(Notice.plain(texts.appName(), texts.unheard(ringingText)), id -> { });
    }
}
