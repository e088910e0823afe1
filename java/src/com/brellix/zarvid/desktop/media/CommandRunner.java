package com.brellix.zarvid.desktop.media;

import com.brellix.zarvid.desktop.AppLog;

import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.Map;
import java.util.concurrent.TimeUnit;

/** Runs a program with an argument list (never through a shell) and gives its output. */
public interface CommandRunner {
    /** What the program wrote to its output, or null when it is missing, failed or took too long. */
    String run(List<String> command);

    /** Programs as the person's session would start them. */
    CommandRunner SYSTEM = command -> runProgram(command, Map.of());

    /** Programs whose output is read: untranslated, so that it parses the same in every language. */
    CommandRunner UNTRANSLATED = command -> runProgram(command, Map.of("LC_ALL", "C"));

    // The output goes to a file, so that a program that hangs with its output
    // open cannot hold the caller past the time-out.
    static String runProgram(List<String> command, Map<String, String> environment) {
        Path output = null;
        try {
            output = Files.createTempFile("zarvid-command", ".out");
            ProcessBuilder builder = new ProcessBuilder(command)
                    .redirectError(ProcessBuilder.Redirect.DISCARD)
                    .redirectInput(ProcessBuilder.Redirect.from(new File("/dev/null")))
                    .redirectOutput(output.toFile());
            builder.environment().putAll(environment);
            Process process = builder.start();
            if (!process.waitFor(5, TimeUnit.SECONDS)) {
                process.destroyForcibly();
                return null;
            }
            if (process.exitValue() != 0) {
                return null;
            }
            try (InputStream in = Files.newInputStream(output)) {
                return new String(in.readNBytes(64 * 1024), StandardCharsets.UTF_8);
            }
        } catch (IOException e) {
            return null;
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            return null;
        } finally {
            if (output != null) {
                try {
                    Files.deleteIfExists(output);
                } catch (IOException e) {
                    AppLog.get("media").log(System.Logger.Level.WARNING, "cannot remove " + output, e);
                }
            }
        }
    }
}
