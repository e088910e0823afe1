package com.brellix.zarvid.desktop.media;

import com.brellix.zarvid.CommandCode;
import com.brellix.zarvid.ZarvidHost;
import com.brellix.zarvid.desktop.DesktopHost;
import com.brellix.zarvid.desktop.DesktopWindow;
import com.brellix.zarvid.zarvid;

import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.TimeoutException;

/**
 * The Java part's media and notices on the desktop: the sound lists, voice
 * recordings, the character picture, the control box, the project page and the
 * ringing volume. The control box, ringing volume, rating and character codes come here from the service,
 * the rest from the host's methods. Everything slow runs off the GL thread.
 */
public final class MediaCommands {
    // The ringing screen ends the app right after the restore: wait for it, but not for ever.
    private static final long RESTORE_SECONDS = 12;

    private static final ExecutorService worker = daemon("zarvid-media");
    // Its own thread, so that a restore never waits behind a search of the music folder.
    private static final ExecutorService volumeWorker = daemon("zarvid-volume");
    private static volatile Reports reports = new PostedReports();
    private static volatile CommandRunner runner = CommandRunner.SYSTEM;
    private static volatile CommandRunner soundServer = CommandRunner.UNTRANSLATED;
    private static volatile Path home = DesktopHost.defaultFolder();
    private static Recorder recorder;
    private static SinkVolume volume;

    private MediaCommands() {
    }

    /** Tests: where the answers go, how programs run and the per-user folder. */
    public static synchronized void install(Reports newReports, CommandRunner newRunner, Path newHome) {
        reports = newReports;
        runner = newRunner;
        soundServer = newRunner;
        home = newHome;
        recorder = null;
        volume = null;
    }

    /** Returns true when the code is one of ours and has been dealt with. */
    public static boolean handle(int rowid, int code) {
        switch (code) {
            case CommandCode.CONTROL_BOX:
                ControlBox.show(reports, MediaCommands::quit);
                return true;
            case CommandCode.RINGING_VOLUME:
                volumeWorker.execute(() -> volume().raise());
                return true;
            case CommandCode.RATE_APP:
                worker.execute(() -> ProjectPage.open(runner, reports));
                return true;
            case CommandCode.CHOOSE_CHARACTER:
                CharacterChooser.choose(MediaPaths.folder(home), reports);
                return true;
            default:
                return false;
        }
    }

    /** The two sound lists, searched on the media thread; returns at once. */
    public static void soundLists() {
        Reports to = reports;
        CommandRunner with = runner;
        worker.execute(() -> SoundLists.send(to, () -> MusicFolder.locate(with, userHome()), MediaTexts.language()));
    }

    /** Starts a voice recording, or stops the one that runs. */
    public static void record() {
        recorder().toggle();
    }

    /**
     * Puts back the volume that a ring raised. Waits for it, since the ringing
     * screen ends the app right after asking.
     */
    public static void restoreVolume() {
        try {
            volumeWorker.submit(() -> volume().restore()).get(RESTORE_SECONDS, TimeUnit.SECONDS);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        } catch (ExecutionException e) {
            System.err.println("zarvid: the volume could not be restored: " + e.getCause());
        } catch (TimeoutException e) {
            // It goes on behind; a restore that never finishes is done again at the next start.
            System.err.println("zarvid: the sound server is slow to restore the volume");
        }
    }

    /** Blocks until the queued media work (lists, volume) has run; for tests. */
    public static void drain() throws Exception {
        worker.submit(() -> { }).get();
        volumeWorker.submit(() -> { }).get();
    }

    public static synchronized Recorder recorder() {
        if (recorder == null) {
            recorder = new Recorder(new Microphone(), MediaPaths.folder(home), reports, StopWindow::forDesktop,
                    Recorder.LIMIT_SECONDS);
        }
        return recorder;
    }

    private static synchronized SinkVolume volume() {
        if (volume == null) {
            volume = new SinkVolume(soundServer, home.resolve("java"));
        }
        return volume;
    }

    // Quit for good: no alarm rings until Zarvid is started again. The alarm
    // service's own quit when it runs this host; else the window's end alone.
    private static void quit() {
        ZarvidHost host = zarvid.host();
        if (host instanceof DesktopHost) {
            ((DesktopHost) host).quitService();
            return;
        }
        DesktopWindow.requestQuit();
        zarvid.postEnd();
    }

    private static ExecutorService daemon(String name) {
        return Executors.newSingleThreadExecutor(task -> {
            Thread thread = new Thread(task, name);
            thread.setDaemon(true);
            return thread;
        });
    }

    private static Path userHome() {
        return Paths.get(System.getProperty("user.home"));
    }
}
