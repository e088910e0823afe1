package com.brellix.zarvid.desktop.media;

import com.brellix.zarvid.desktop.AppLog;

import java.nio.file.Path;
import java.util.List;
import java.util.function.Supplier;

/**
 * The two sound lists of the editor: list 1 the app's own alarm tones, list 2
 * the audio files of the music folder; each ends with a row without a file,
 * and list number 3 follows. The folder is searched on the caller's thread.
 */
public final class SoundLists {
    public static final int TONES = 1;
    public static final int MUSIC = 2;
    public static final int DONE = 3;
    private static final System.Logger LOG = AppLog.get("media");

    private SoundLists() {
    }

    public static void send(Reports reports, Supplier<Path> musicFolder, int language) {
        for (AlarmTones.Tone tone : AlarmTones.TONES) {
            reports.insertMusic(tone.name(language), tone.file(), TONES);
        }
        reports.insertMusic("", "", TONES);
        Path folder = null;
        try {
            folder = musicFolder.get();
        } catch (RuntimeException e) {
            LOG.log(System.Logger.Level.WARNING, "no music folder", e);
        }
        List<MusicScanner.Found> music = List.of();
        try {
            music = MusicScanner.scan(folder);
        } catch (RuntimeException e) {
            // The ends below still go out: the editor shows its button again only after them.
            LOG.log(System.Logger.Level.WARNING, "the music folder could not be searched: " + e);
        }
        for (MusicScanner.Found found : music) {
            reports.insertMusic(found.name(), found.path().toAbsolutePath().toString(), MUSIC);
        }
        reports.insertMusic("", "", MUSIC);
        reports.insertMusic("", "", DONE);
    }
}
