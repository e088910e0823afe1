package com.brellix.zarvid.desktop;

import com.brellix.engine.EngineRenderer;
import com.brellix.zarvid.ZarvidHost;
import com.brellix.zarvid.zarvid;

/**
 * Started by the desktop program on its GL thread: installs the desktop Java
 * part, loads the native core and reports the surface.
 */
public final class DesktopLauncher {
    private static EngineRenderer renderer;

    private DesktopLauncher() {
    }

    public static void start(int width, int height) {
        ZarvidHost host = zarvid.host();
        zarvid.loadLibrary();
        // Before the first screen is chosen: an entry due while the app was closed may ring at once.
        if (host instanceof DesktopHost) {
            ((DesktopHost) host).startService();
        }
        if (renderer == null) {
            renderer = new EngineRenderer();
        }
        renderer.onSurfaceCreated(width, height);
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
