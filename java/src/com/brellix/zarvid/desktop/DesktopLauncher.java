package com.brellix.zarvid.desktop;

import com.brellix.engine.EngineRenderer;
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
     * Installs the desktop host (unless one is installed already), loads the
     * native core and sets the alarm service going on its own thread. Any
     * thread: the core's JNI_OnLoad only keeps the VM, and every call into the
     * Java part looks its thread's environment up. Safe to call again.
     */
    public static synchronized void prepare() {
        if (renderer != null) {
            return;
        }
        if (zarvid.installedHost() == null) {
            zarvid.setHost(new DesktopHost(DataFolder.fromEnvironment(), Desktop.system()));
        }
        zarvid.loadLibrary();
        if (zarvid.host() instanceof DesktopHost) {
            ((DesktopHost) zarvid.host()).startService();
        }
        renderer = new EngineRenderer();
    }

    /** On the GL thread: the first screen is built from the activity state the host has from the command line. */
    public static void start(int width, int height) {
        prepare();
        try {
            renderer.onSurfaceCreated(width, height);
        } finally {
            if (zarvid.host() instanceof DesktopHost) {
                ((DesktopHost) zarvid.host()).firstScreenChosen();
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
