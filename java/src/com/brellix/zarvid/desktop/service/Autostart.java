package com.brellix.zarvid.desktop.service;

import com.brellix.zarvid.desktop.AppLog;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.util.Arrays;

/**
 * The XDG autostart entry that starts the service in the background at login,
 * so that alarms survive a log-out and a reboot. It exists while anything is
 * armed and goes away when nothing is.
 */
public final class Autostart {
    public static final String FILE = "zarvid.desktop";
    public static final String BACKGROUND_OPTION = "--background";

    private final Path folder;
    private final String program;
    private Boolean present;

    /** program: the executable's absolute path; null leaves the entry alone (tests, no program known). */
    public Autostart(Path folder, String program) {
        this.folder = folder;
        this.program = program;
    }

    /** $XDG_CONFIG_HOME/autostart, else ~/.config/autostart. */
    public static Path defaultFolder() {
        String config = System.getenv("XDG_CONFIG_HOME");
        if (config != null && !config.isEmpty() && Paths.get(config).isAbsolute()) {
            return Paths.get(config, "autostart");
        }
        return Paths.get(System.getProperty("user.home"), ".config", "autostart");
    }

    public Path file() {
        return folder.resolve(FILE);
    }

    public synchronized void update(boolean anythingArmed) {
        if (program == null || (present != null && present == anythingArmed)) {
            return;
        }
        try {
            if (anythingArmed) {
                byte[] content = entry(program).getBytes(StandardCharsets.UTF_8);
                // Most starts find the entry of the last one: nothing to write then.
                if (!holds(content)) {
                    Files.createDirectories(folder);
                    Path temporary = folder.resolve(FILE + ".tmp");
                    Files.write(temporary, content);
                    Files.move(temporary, file(), StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
                }
            } else {
                Files.deleteIfExists(file());
            }
            present = anythingArmed;
        } catch (IOException e) {
            AppLog.get("autostart").log(System.Logger.Level.WARNING, "cannot update the autostart entry " + file(), e);
        }
    }

    private boolean holds(byte[] content) {
        try {
            return Files.size(file()) == content.length && Arrays.equals(Files.readAllBytes(file()), content);
        } catch (IOException e) {
            return false;
        }
    }

    /** The desktop entry; the program path is quoted, as launchers expect of an Exec line. */
    static String entry(String program) {
        return "[Desktop Entry]\n"
                + "Type=Application\n"
                + "Name=Zarvid\n"
                + "Comment=Rings your alarms and timers\n"
                + "Exec=" + quoteExec(program) + " " + BACKGROUND_OPTION + "\n"
                + "Terminal=false\n"
                + "NoDisplay=true\n"
                + "X-GNOME-Autostart-enabled=true\n";
    }

    static String quoteExec(String argument) {
        StringBuilder quoted = new StringBuilder("\"");
        for (char c : argument.toCharArray()) {
            if (c == '"' || c == '`' || c == '$' || c == '\\') {
                quoted.append('\\');
            }
            if (c == '%') {
                quoted.append('%');
            }
            quoted.append(c);
        }
        // In a desktop file's string value a backslash is itself escaped once more.
        return quoted.append('"').toString().replace("\\", "\\\\");
    }
}
