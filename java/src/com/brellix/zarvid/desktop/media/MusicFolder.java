package com.brellix.zarvid.desktop.media;

import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.List;

/** The person's music folder: `xdg-user-dir MUSIC`, else ~/Music. */
public final class MusicFolder {
    private MusicFolder() {
    }

    public static Path locate(CommandRunner runner, Path home) {
        String answer = runner.run(List.of("xdg-user-dir", "MUSIC"));
        if (answer != null) {
            String line = answer.trim();
            // xdg-user-dir answers the home folder itself when no music folder is set up,
            // and the whole home folder is not the person's music.
            if (!line.isEmpty() && !line.contains("\n")) {
                Path folder = Paths.get(line);
                if (folder.isAbsolute() && !folder.normalize().equals(home.normalize())) {
                    return folder;
                }
            }
        }
        return home.resolve("Music");
    }
}
