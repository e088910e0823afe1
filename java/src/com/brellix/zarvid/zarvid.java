package com.brellix.zarvid;

import com.brellix.engine.EngineRenderer;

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

    /** Puts the platform's host in place (the desktop launcher, or a test's double). */
    public static void setHost(ZarvidHost newHost) {
        host = newHost;
    }

    /** The installed host, or null before one is installed. */
    public static ZarvidHost installedHost() {
        return host;
    }

    /** The installed host; the core calls in only after the launcher has installed one. */
    public static ZarvidHost host() {
        ZarvidHost installed = host;
        if (installed == null) {
            throw new IllegalStateException("the Java part has no host installed");
        }
        return installed;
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

    public static int getRingFadeSeconds() {
        return host().getRingFadeSeconds();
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
