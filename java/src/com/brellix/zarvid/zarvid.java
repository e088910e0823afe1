package com.brellix.zarvid;

import com.brellix.engine.EngineRenderer;
import com.brellix.zarvid.desktop.DesktopHost;

/**
 * The activity class: answers the core's state questions and declares the
 * native entry points. Calls into the core are posted onto the GL thread.
 */
public class zarvid {
    public static final String LIBRARY = "zarvid";

    private static volatile ZarvidHost host;

    /** Loads the native core; the JVM calls its JNI_OnLoad. Safe to call again. */
    public static void loadLibrary() {
        System.loadLibrary(LIBRARY);
    }

    public static void setHost(ZarvidHost newHost) {
        host = newHost;
    }

    public static synchronized ZarvidHost host() {
        if (host == null) {
            host = new DesktopHost();
        }
        return host;
    }

    // Called by the core.

    public static int getCurrentActivity() {
        return host().getCurrentActivity();
    }

    public static int getCurrentSlot() {
        return host().getCurrentSlot();
    }

    public static void setVolumeRestore() {
        host().setVolumeRestore();
    }

    // Reports to the core, from any thread.

    public static void postMusicComplete(String path, String name) {
        EngineRenderer.queueEvent(() -> functionMusicComplete(path, name));
    }

    public static void postInsertMusic(String name, String file, int listNumber) {
        EngineRenderer.queueEvent(() -> functionInsertMusic(name, file, listNumber));
    }

    public static void postCharacter(String name) {
        EngineRenderer.queueEvent(() -> functionCharacter(name));
    }

    public static void postEnd() {
        EngineRenderer.queueEvent(zarvid::end);
    }

    // The core's entry points; GL thread only.

    public static native void functionMusicComplete(String path, String name);

    public static native void functionInsertMusic(String name, String file, int listNumber);

    public static native void functionCharacter(String name);

    public static native void end();
}
