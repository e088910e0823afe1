package com.brellix.zarvid.desktop.media;

import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.List;

/** One of the person's own folders as the desktop names them: `xdg-user-dir NAME`, else a folder in home. */
public final class UserFolder {
    private UserFolder() {
    }

    /** name: MUSIC, PICTURES, ...; fallback: the folder under home used when none is set up. */
    public static Path locate(CommandRunner runner, Path home, String name, String fallback) {
        String answer = runner.run(List.of("xdg-user-dir", name));
        if (answer != null) {
            String line = answer.trim();
            // xdg-user-dir answers the home folder itself when the folder is not set up,
            // and the whole home folder is not the person's music or pictures.
            if (!line.isEmpty() && !line.contains("\n")) {
                Path folder = Paths.get(line);
                if (folder.isAbsolute() && !folder.normalize().equals(home.normalize())) {
                    return folder;
                }
            }
        }
        return home.resolve(fallback);
    }

    /** The home folder: $HOME where it is set (as every desktop program reads it), else the account's. */
    public static Path home() {
        String home = System.getenv("HOME");
        if (home != null && !home.isEmpty() && Paths.get(home).isAbsolute()) {
            return Paths.get(home);
        }
        return Paths.get(System.getProperty("user.home"));
    }
}
