package com.brellix.zarvid.desktop.media;

import java.nio.file.Path;

/**
 * The phone folder of recordings and character pictures, and where it is on
 * this machine: "sdcard/.tovilo_alarm" in the per-user folder, where the
 * engine maps "/sdcard/" paths.
 */
public final class MediaPaths {
    public static final String PHONE_FOLDER = "/sdcard/.tovilo_alarm/";

    private MediaPaths() {
    }

    public static Path folder(Path home) {
        return home.resolve("sdcard").resolve(".tovilo_alarm");
    }
}
