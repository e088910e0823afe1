package com.brellix.zarvid.desktop.media;

import static org.junit.Assert.assertEquals;

import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;
import org.junit.Test;

public class MusicFolderTest {
    @Test
    public void theXdgMusicFolderElseMusicInTheHomeFolder() {
        Path home = Paths.get("/home/mina");
        String[][] cases = {
            {"/home/mina/Musik\n", "/home/mina/Musik"},
            {"/media/disk/음악\n", "/media/disk/음악"},
            // xdg-user-dir names the home folder when no music folder is set up.
            {"/home/mina\n", "/home/mina/Music"},
            {"/home/mina/\n", "/home/mina/Music"},
            {"relative/Music\n", "/home/mina/Music"},
            {"\n", "/home/mina/Music"},
            {null, "/home/mina/Music"}, // no xdg-user-dir
        };
        for (String[] c : cases) {
            List<List<String>> ran = new ArrayList<>();
            Path found = MusicFolder.locate(command -> {
                ran.add(command);
                return c[0];
            }, home);
            assertEquals(String.valueOf(c[0]), Paths.get(c[1]), found);
            assertEquals(List.of(List.of("xdg-user-dir", "MUSIC")), ran);
        }
    }
}
