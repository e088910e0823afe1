package com.brellix.zarvid.desktop.media;

import com.brellix.engine.EngineRenderer;
import com.brellix.zarvid.desktop.DataFolder;
import com.brellix.zarvid.desktop.DesktopNotifier;
import com.brellix.zarvid.desktop.DesktopWindow;
import com.brellix.zarvid.desktop.WindowState;

import java.awt.image.BufferedImage;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.List;
import javax.imageio.ImageIO;

/**
 * Drives the media part from the native tests, with its real answers: posted
 * to the GL thread's queue, which the test runs as the frame loop would.
 */
public final class MediaProbe {
    // The window as the media part sees it; the native test opens and closes it.
    private static final WindowState window = new WindowState(DesktopWindow.NATIVE, EngineRenderer::queueEvent);

    private MediaProbe() {
    }

    /** Toasts go to the overlay, as while the window shows. */
    public static void showWindow(boolean shown) {
        window.setShown(shown);
    }

    private static Reports reports() {
        Toasts toasts = new Toasts(window, new DesktopNotifier(), Toasts::overlay, EngineRenderer::queueEvent);
        return new PostedReports(toasts);
    }

    private static Path recordings() {
        return MediaPaths.folder(DataFolder.fromEnvironment());
    }

    public static void soundLists(String musicFolder) {
        SoundLists.send(reports(), () -> Paths.get(musicFolder), 1);
    }

    public static void recordWithoutMicrophone(String folder) {
        new Recorder(() -> {
            throw new IllegalArgumentException("No line matching interface TargetDataLine is supported.");
        }, Paths.get(folder), reports(), () -> StopControl.NONE, Recorder.LIMIT_SECONDS).toggle();
    }

    /** One second from a fake microphone into the recordings folder of the per-user folder. */
    public static void recordOneSecond() throws InterruptedException {
        Recorder recorder = new Recorder(() -> new FakeLine(Integer.MAX_VALUE), recordings(), reports(),
                () -> StopControl.NONE, 1);
        recorder.toggle();
        recorder.awaitEnd();
    }

    /** Whether this machine has a capture line that Java Sound can open. */
    public static boolean hasMicrophone() {
        try {
            new Microphone().open().close();
            return true;
        } catch (Exception e) {
            return false;
        }
    }

    /** Two seconds from the default microphone; the limit ends it. */
    public static void recordTwoSecondsFromTheMicrophone() throws InterruptedException {
        Recorder recorder = new Recorder(new Microphone(), recordings(), reports(),
                () -> StopControl.NONE, 2);
        recorder.toggle();
        recorder.awaitEnd();
    }

    /** A PNG of the given size, or text when width is 0, taken as the character picture. */
    public static void takeCharacter(String file, int width, int height) throws IOException {
        Path picture = Paths.get(file);
        if (width == 0) {
            Files.write(picture, List.of("not a picture"), StandardCharsets.UTF_8);
        } else {
            ImageIO.write(new BufferedImage(width, height, BufferedImage.TYPE_INT_ARGB), "png", picture.toFile());
        }
        CharacterPicture.take(picture, recordings(), reports());
    }
}
