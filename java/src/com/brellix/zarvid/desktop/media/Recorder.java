package com.brellix.zarvid.desktop.media;

import com.brellix.zarvid.desktop.AppLog;

import java.io.IOException;
import java.nio.file.DirectoryStream;
import java.nio.file.FileAlreadyExistsException;
import java.nio.file.FileSystemException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.time.LocalDateTime;
import java.time.format.DateTimeFormatter;
import java.util.UUID;
import java.util.function.Supplier;
import javax.sound.sampled.AudioFileFormat;
import javax.sound.sampled.AudioFormat;
import javax.sound.sampled.AudioInputStream;
import javax.sound.sampled.AudioSystem;
import javax.sound.sampled.LineUnavailableException;
import javax.sound.sampled.TargetDataLine;

/**
 * Voice recordings into the recordings folder as WAV. The first toggle starts,
 * the next one stops; the stop control, the time limit or a failure end it too.
 * At the end the recording is reported with its phone path (an empty path when
 * nothing was recorded), then list number 3. While it records the file has a
 * hidden temporary name, so that one cut short is never listed or played.
 */
public final class Recorder {
    public static final long LIMIT_SECONDS = 600;
    static final String PART_SUFFIX = ".part";
    private static final DateTimeFormatter STAMP = DateTimeFormatter.ofPattern("yyyyMMdd_HHmmss");
    private static final System.Logger LOG = AppLog.get("media");

    private final LineSource lines;
    private final Path folder;
    private final Reports reports;
    private final Supplier<StopControl> controls;
    private final long limitSeconds;
    private Session session;

    public Recorder(LineSource lines, Path folder, Reports reports, Supplier<StopControl> controls, long limitSeconds) {
        this.lines = lines;
        this.folder = folder;
        this.reports = reports;
        this.controls = controls;
        this.limitSeconds = limitSeconds;
    }

    /** Starts a recording, or stops the one that runs. */
    public synchronized void toggle() {
        if (session != null) {
            stop(session);
            return;
        }
        start();
    }

    // A stop control belongs to its own recording: pressed late, it never ends a newer one.
    private synchronized void stop(Session recording) {
        if (session != recording) {
            return;
        }
        recording.input.stop();
        recording.line.stop();
        recording.line.close();
    }

    public synchronized boolean isRecording() {
        return session != null;
    }

    /** Waits until the running recording has been reported (for tests and shutdown). */
    public void awaitEnd() throws InterruptedException {
        Thread writer;
        synchronized (this) {
            writer = session == null ? null : session.writer;
        }
        if (writer != null) {
            writer.join();
        }
    }

    private void start() {
        TargetDataLine line;
        try {
            Files.createDirectories(folder);
            removeLeftovers();
            line = lines.open();
        } catch (LineUnavailableException e) {
            fail(MediaTexts.MICROPHONE_BUSY, e.getMessage());
            return;
        } catch (IllegalArgumentException | SecurityException e) {
            fail(MediaTexts.NO_MICROPHONE, e.getMessage());
            return;
        } catch (IOException | RuntimeException e) {
            // Whatever goes wrong, the editor waits for an answer: it gets one.
            fail(MediaTexts.RECORDING_FAILED, e.getMessage());
            return;
        }
        AudioFormat format = line.getFormat();
        long limitBytes = (long) (format.getFrameRate() * limitSeconds) * format.getFrameSize();
        Session started = new Session(line, new LineInput(line, limitBytes),
                folder.resolve(".voice-" + UUID.randomUUID() + ".wav" + PART_SUFFIX), controls.get());
        started.writer = new Thread(() -> write(started), "zarvid-recorder");
        started.writer.setDaemon(true);
        // The control opens before the writer can end and close it.
        session = started;
        started.control.open(() -> stop(started));
        try {
            line.start();
            started.writer.start();
        } catch (RuntimeException e) {
            session = null;
            started.control.close();
            line.close();
            fail(MediaTexts.RECORDING_FAILED, e.getMessage());
        }
    }

    private void write(Session recording) {
        String name = null;
        String reason = null;
        try {
            AudioInputStream stream = new AudioInputStream(recording.input, recording.line.getFormat(),
                    AudioSystem.NOT_SPECIFIED);
            AudioSystem.write(stream, AudioFileFormat.Type.WAVE, recording.temporary.toFile());
            if (recording.input.bytesRead() > 0) {
                name = keep(recording.temporary);
            } else {
                reason = "the microphone gave no sound";
            }
        } catch (IOException | RuntimeException e) {
            reason = e.getMessage();
        } finally {
            recording.line.stop();
            recording.line.close();
            recording.control.close();
            try {
                Files.deleteIfExists(recording.temporary);
            } catch (IOException e) {
                LOG.log(System.Logger.Level.WARNING, "cannot remove " + recording.temporary, e);
            }
        }
        synchronized (this) {
            session = null;
        }
        if (name == null) {
            fail(MediaTexts.RECORDING_FAILED, reason);
            return;
        }
        if (recording.input.limitReached()) {
            reports.toast(MediaTexts.text(MediaTexts.RECORDING_LIMIT));
        }
        reports.musicComplete(MediaPaths.PHONE_FOLDER + name, name);
        reports.insertMusic("", "", SoundLists.DONE);
    }

    // Put in place under a name no other recording has. A rename would replace a
    // file of the same name, so the name is taken with a hard link, which fails
    // when it exists; where links are not possible, an empty file reserves it.
    private String keep(Path temporary) throws IOException {
        String stamp = LocalDateTime.now().format(STAMP);
        for (int n = 1; n < 1000; ++n) {
            String name = "voice_" + stamp + (n == 1 ? "" : "_" + n) + ".wav";
            Path target = folder.resolve(name);
            try {
                try {
                    Files.createLink(target, temporary);
                } catch (UnsupportedOperationException | FileSystemException e) {
                    if (e instanceof FileAlreadyExistsException) {
                        throw (FileAlreadyExistsException) e;
                    }
                    Files.createFile(target);
                    Files.move(temporary, target, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
                }
                return name;
            } catch (FileAlreadyExistsException e) {
                continue;
            }
        }
        throw new IOException("no free name for the recording");
    }

    // What an earlier run left behind when it ended in the middle of a recording.
    private void removeLeftovers() {
        try (DirectoryStream<Path> parts = Files.newDirectoryStream(folder, ".voice-*" + PART_SUFFIX)) {
            for (Path part : parts) {
                Files.deleteIfExists(part);
            }
        } catch (IOException e) {
            LOG.log(System.Logger.Level.WARNING, "cannot clear unfinished recordings", e);
        }
    }

    private void fail(String[] text, String detail) {
        LOG.log(System.Logger.Level.WARNING, text[1] + " (" + detail + ")");
        reports.musicComplete("", "");
        reports.insertMusic("", "", SoundLists.DONE);
        reports.toast(MediaTexts.text(text));
    }

    private static final class Session {
        final TargetDataLine line;
        final LineInput input;
        final Path temporary;
        final StopControl control;
        Thread writer;

        Session(TargetDataLine line, LineInput input, Path temporary, StopControl control) {
            this.line = line;
            this.input = input;
            this.temporary = temporary;
            this.control = control;
        }
    }
}
