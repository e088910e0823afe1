package com.brellix.zarvid.desktop.media;

import java.awt.GraphicsEnvironment;

/** Facts about the desktop session the Java part runs in. */
public final class DesktopSession {
    private DesktopSession() {
    }

    /** A display to open windows on: X11 or Wayland (through XWayland), and AWT not headless. */
    public static boolean hasDisplay() {
        if (Boolean.getBoolean("zarvid.noWindows")) {
            return false;
        }
        String x11 = System.getenv("DISPLAY");
        if (x11 == null || x11.isEmpty()) {
            return false;
        }
        try {
            return !GraphicsEnvironment.isHeadless();
        } catch (Error e) {
            return false;
        }
    }
}
