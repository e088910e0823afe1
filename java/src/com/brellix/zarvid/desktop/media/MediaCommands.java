package com.brellix.zarvid.desktop.media;

import com.brellix.zarvid.CommandCode;
import com.brellix.zarvid.desktop.DaemonThreads;

import java.nio.file.Path;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;

/**
 * The Java part's media and notices on the desktop: the sound lists, voice
 * recordings, the character picture, the control box, the project page and the
 * ringing volume. The control box, ringing volume, rating and character codes
 * come here from the host's command pairs, the rest from the host's methods.
 * Everything slow runs off the GL thread.
 */
public final class MediaCommands {
    private final Reports reports;
    private final CommandRunner programs;
    private final RingVolume volume;
    private final Path home;
    private final Runnable quit;
    private final ExecutorService worker = DaemonThreads.single("zarvid-media");
    private final RingSettings settings;
    private Recorder recorder;

    /**
     * reports: where the answers go; programs: how other programs run; home: the
     * per-user folder; quit: quits for good (no alarm rings until Zarvid is started again).
     */
    public MediaCommands(Reports reports, CommandRunner programs, RingVolume volume, Path home, Runnable quit) {
        this.reports = reports;
        this.programs = programs;
        this.volume = volume;
        this.home = home;
        this.quit = quit;
        this.settings = new RingSettings(home.resolve("java"));
    }

    /** How a ring sounds, as the control box sets it. */
    public RingSettings ringSettings() {
        return settings;
    }

    /** Returns true when the code is one of ours and has been dealt with. */
    public boolean handle(int rowid, int code) {
        switch (code) {
            case CommandCode.CONTROL_BOX:
                ControlBox.show(reports, quit, settings);
                return true;
            case CommandCode.RINGING_VOLUME:
                volume.raise();
                return true;
            case CommandCode.RATE_APP:
                worker.execute(() -> ProjectPage.open(programs, reports));
                return true;
            case CommandCode.CHOOSE_CHARACTER:
                // Told at once without a display; the pictures folder is looked up off the GL thread.
                if (!DesktopSession.hasDisplay()) {
                    reports.toast(MediaTexts.text(MediaTexts.NEEDS_DISPLAY));
                    return true;
                }
                worker.execute(() -> {
                    Path pictures = UserFolder.locate(programs, userHome(), "PICTURES", "Pictures");
                    CharacterChooser.choose(MediaPaths.folder(home), pictures, reports);
                });
                return true;
            default:
                return false;
        }
    }

    /** The two sound lists, searched on the media thread; returns at once. */
    public void soundLists() {
        worker.execute(() -> SoundLists.send(reports, () -> MusicFolder.locate(programs, userHome()),
                MediaTexts.language()));
    }

    /** Starts a voice recording, or stops the one that runs. */
    public void record() {
        recorder().toggle();
    }

    /** Blocks until the queued media work (lists, volume) has run; for tests. */
    public void drain() throws InterruptedException, ExecutionException {
        worker.submit(() -> { }).get();
        volume.drain();
    }

    public synchronized Recorder recorder() {
        if (recorder == null) {
            recorder = new Recorder(new Microphone(), MediaPaths.folder(home), reports, StopWindow::forDesktop,
                    Recorder.LIMIT_SECONDS);
        }
        return recorder;
    }

    private static Path userHome() {
        return UserFolder.home();
    }
}
