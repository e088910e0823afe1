package com.brellix.zarvid.desktop.media;

import com.brellix.zarvid.desktop.AppLog;

import java.lang.System.Logger.Level;
import java.util.Locale;
import javax.swing.UIManager;

/**
 * The desktop's own look for the Java part's windows (the menu, the recording window, the file
 * chooser): the system look and feel, and on a GTK desktop that the JVM does not take for GNOME the
 * GTK one. A look that cannot be had leaves Swing's own; nothing fails for it.
 */
public final class DesktopLook {
    static final String GTK = "com.sun.java.swing.plaf.gtk.GTKLookAndFeel";
    private static final String[] GTK_DESKTOPS = {"GNOME", "XFCE", "MATE", "CINNAMON", "UNITY", "LXDE", "BUDGIE",
        "PANTHEON", "X-CINNAMON"};
    private static final System.Logger LOG = AppLog.get("media");
    private static boolean chosen;

    private DesktopLook() {
    }

    /** On the window thread, before a window is made; once per process. */
    public static synchronized void use() {
        if (chosen) {
            return;
        }
        chosen = true;
        String look = choose(UIManager.getSystemLookAndFeelClassName(), System.getenv("XDG_CURRENT_DESKTOP"));
        try {
            UIManager.setLookAndFeel(look);
        } catch (ReflectiveOperationException | javax.swing.UnsupportedLookAndFeelException | LinkageError e) {
            LOG.log(Level.DEBUG, "the look " + look + " is not available here: " + e);
        }
    }

    /** The look for the system's own answer and the desktop's name ($XDG_CURRENT_DESKTOP, a list split by ':'). */
    static String choose(String systemLook, String desktops) {
        if (!UIManager.getCrossPlatformLookAndFeelClassName().equals(systemLook) || desktops == null) {
            return systemLook;
        }
        for (String desktop : desktops.toUpperCase(Locale.ROOT).split(":")) {
            for (String gtk : GTK_DESKTOPS) {
                if (desktop.equals(gtk)) {
                    return GTK;
                }
            }
        }
        return systemLook;
    }
}
