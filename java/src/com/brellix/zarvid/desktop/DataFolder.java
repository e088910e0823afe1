package com.brellix.zarvid.desktop;

import java.nio.file.Path;
import java.nio.file.Paths;

/** Where the per-user data lives: "zarvid.home", else $XDG_DATA_HOME/zarvid, else ~/.local/share/zarvid. */
public final class DataFolder {
    private DataFolder() {
    }

    public static Path fromEnvironment() {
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
}
