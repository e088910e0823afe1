package com.brellix.zarvid.desktop.media;

import java.nio.file.Path;

/** The person's music folder: `xdg-user-dir MUSIC`, else ~/Music. */
public final class MusicFolder {
    private MusicFolder() {
    }

    public static Path locate(CommandRunner runner, Path home) {
        return UserFolder.locate(runner, home, "MUSIC", "Music");
    }
}
