package com.brellix.zarvid.desktop;

import com.brellix.engine.EngineHelper;
import com.brellix.zarvid.BuildInfo;
import com.brellix.zarvid.ZarvidHost;

import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
import java.util.Properties;

/**
 * The Java part on the desktop. Its state lives in the per-user folder
 * ("zarvid.home", else $XDG_DATA_HOME/zarvid): the activity state and ringing
 * slot in java/state.properties, the command pairs in java/register.journal.
 * "zarvid.activity" and "zarvid.slot" set the state for this start.
 */
public class DesktopHost implements ZarvidHost {
    public static final String STATE_FILE = "state.properties";
    public static final String JOURNAL_FILE = "register.journal";

    private final Path folder;
    private int activity;
    private int slot;

    public DesktopHost() {
        this(defaultFolder());
    }

    public DesktopHost(Path home) {
        folder = home.resolve("java");
        Properties state = loadState();
        activity = parse(state.getProperty("activity"), 0);
        slot = parse(state.getProperty("slot"), 0);
        activity = parse(System.getProperty("zarvid.activity"), activity);
        slot = parse(System.getProperty("zarvid.slot"), slot);
        saveState();
    }

    public Path folder() {
        return folder;
    }

    public static Path defaultFolder() {
        String home = System.getProperty("zarvid.home");
        if (home != null && !home.isEmpty()) {
            return Paths.get(home);
        }
        String data = System.getenv("XDG_DATA_HOME");
        if (data != null && !data.isEmpty()) {
            return Paths.get(data, "zarvid");
        }
        return Paths.get(System.getProperty("user.home"), ".local", "share", "zarvid");
    }

    @Override
    public synchronized int getCurrentActivity() {
        return activity;
    }

    @Override
    public synchronized int getCurrentSlot() {
        return slot;
    }

    /** Sets what rings; the next start and the next return to the foreground see it. */
    public synchronized void setRinging(int newActivity, int newSlot) {
        activity = newActivity;
        slot = newSlot;
        saveState();
    }

    /** The ringing screen ends the app right after this: nothing rings any more. */
    @Override
    public synchronized void setVolumeRestore() {
        activity = 0;
        saveState();
    }

    @Override
    public void onToast(String text) {
        try {
            EngineHelper.showToast(text);
        } catch (UnsatisfiedLinkError e) {
            System.err.println("toast: " + text);
        }
    }

    @Override
    public String getVersion() {
        return BuildInfo.VERSION;
    }

    /** One line per command pair: milliseconds since the epoch, rowid, code. */
    @Override
    public synchronized void register(int rowid, int code) {
        String line = System.currentTimeMillis() + " " + rowid + " " + code + "\n";
        try {
            Files.createDirectories(folder);
            Files.write(folder.resolve(JOURNAL_FILE), line.getBytes(StandardCharsets.UTF_8),
                    StandardOpenOption.CREATE, StandardOpenOption.APPEND, StandardOpenOption.WRITE);
        } catch (IOException e) {
            System.err.println("zarvid: cannot write the command journal: " + e.getMessage());
        }
    }

    @Override
    public void request() {
    }

    @Override
    public void functionMp3() {
    }

    @Override
    public void functionRec() {
    }

    private Properties loadState() {
        Properties state = new Properties();
        Path file = folder.resolve(STATE_FILE);
        if (Files.isRegularFile(file)) {
            try (InputStream in = Files.newInputStream(file)) {
                state.load(in);
            } catch (IOException | IllegalArgumentException e) {
                System.err.println("zarvid: ignoring an unreadable state file: " + e.getMessage());
            }
        }
        return state;
    }

    // Through a temporary file, so that a crash never leaves half a state behind.
    private void saveState() {
        Properties state = new Properties();
        state.setProperty("activity", Integer.toString(activity));
        state.setProperty("slot", Integer.toString(slot));
        try {
            Files.createDirectories(folder);
            Path temporary = folder.resolve(STATE_FILE + ".tmp");
            try (OutputStream out = Files.newOutputStream(temporary)) {
                state.store(out, null);
            }
            Files.move(temporary, folder.resolve(STATE_FILE), StandardCopyOption.REPLACE_EXISTING,
                    StandardCopyOption.ATOMIC_MOVE);
        } catch (IOException e) {
            System.err.println("zarvid: cannot write the state file: " + e.getMessage());
        }
    }

    private static int parse(String text, int fallback) {
        if (text == null) {
            return fallback;
        }
        try {
            return Integer.parseInt(text.trim());
        } catch (NumberFormatException e) {
            return fallback;
        }
    }
}
