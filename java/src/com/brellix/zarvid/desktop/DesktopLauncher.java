package com.brellix.zarvid.desktop;

import com.brellix.engine.EngineRenderer;
import com.brellix.zarvid.ZarvidHost;
import com.brellix.zarvid.zarvid;

/**
 * Started by the desktop program: prepare() on the thread that made the JVM
 * while the window opens, then start() on the GL thread, which reports the
 * surface to the native core.
 */
public final class DesktopLauncher {
    private static EngineRenderer renderer;

    private DesktopLauncher() {
    }

    /**
     * Installs the desktop Java part, loads the native core and sets the
     * alarm service going on its own thread. Any thread: the core's
     * JNI_OnLoad only keeps the VM, and every call into the Java part looks its
     * thread's environment up. Safe to call again.
     */
    public static synchronized void prepare() {
        if (renderer != null) {
            return;
        }
        ZarvidHost host = zarvid.host();
        zarvid.loadLibrary();
        if (host instanceof DesktopHost) {
            ((DesktopHost) host).startService();
        }
        renderer = new EngineRenderer();
    }

    /** On the GL thread: the first screen is built from the activity state the host has from the command line. */
    public static void start(int width, int height) {
        prepare();
        ZarvidHost host = zarvid.host();
        try {
            renderer.onSurfaceCreated(width, height);
        } finally {
            if (host instanceof DesktopHost) {
                ((DesktopHost) host).firstScreenChosen();
            }
        }
    }

    /** The GL context was lost and made again. */
    public static void surfaceCreated(int width, int height) {
        if (renderer == null) {
            start(width, height);
            return;
        }
        renderer.onSurfaceCreated(width, height);
    }
}
