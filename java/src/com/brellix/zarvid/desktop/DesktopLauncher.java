package com.brellix.zarvid.desktop;

import com.brellix.engine.EngineRenderer;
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
        zarvid.host();
        zarvid.loadLibrary();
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
