package com.brellix.zarvid.test;

import com.brellix.zarvid.desktop.DesktopHost;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;

/** Drives the desktop Java part in a folder of the test's choosing. */
public final class DesktopHostProbe {
    private DesktopHostProbe() {
    }

    /** "activity slot" as a desktop host started in the folder sees them. */
    public static String state(String folder) {
        DesktopHost host = new DesktopHost(Paths.get(folder));
        return host.getCurrentActivity() + " " + host.getCurrentSlot();
    }

    /** "activity slot" of a host right after it was told that entry 9 rings. */
    public static String ringThenState(String folder) {
        DesktopHost host = new DesktopHost(Paths.get(folder));
        host.setRinging(1, 9);
        return host.getCurrentActivity() + " " + host.getCurrentSlot();
    }

    public static void setRinging(String folder, int activity, int slot) {
        new DesktopHost(Paths.get(folder)).setRinging(activity, slot);
    }

    public static void restoreVolume(String folder) {
        new DesktopHost(Paths.get(folder)).setVolumeRestore();
    }

    public static void register(String folder, int rowid, int code) {
        new DesktopHost(Paths.get(folder)).register(rowid, code);
    }

    /** A toast while the window is shown. */
    public static void toast(String folder, String text) {
        DesktopHost host = new DesktopHost(Paths.get(folder));
        host.window().setShown(true);
        host.onToast(text);
    }

    public static String version(String folder) {
        return new DesktopHost(Paths.get(folder)).getVersion();
    }

    /** The journal's lines without their time stamps, joined by newlines. */
    public static String journal(String folder) throws IOException {
        Path file = Paths.get(folder, "java", DesktopHost.JOURNAL_FILE);
        if (!Files.exists(file)) {
            return "";
        }
        StringBuilder out = new StringBuilder();
        for (String line : Files.readAllLines(file, StandardCharsets.UTF_8)) {
            int space = line.indexOf(' ');
            if (out.length() > 0) {
                out.append('\n');
            }
            out.append(space < 0 ? "(no time stamp) " + line : line.substring(space + 1));
        }
        return out.toString();
    }

    public static void writeState(String folder, String text) throws IOException {
        Path dir = Paths.get(folder, "java");
        Files.createDirectories(dir);
        Files.write(dir.resolve(DesktopHost.STATE_FILE), text.getBytes(StandardCharsets.UTF_8));
    }
}
