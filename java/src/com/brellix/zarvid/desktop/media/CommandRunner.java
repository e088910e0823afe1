package com.brellix.zarvid.desktop.media;

import java.io.IOException;
import java.io.InputStream;
import java.nio.charset.StandardCharsets;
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

    static String runProgram(List<String> command, Map<String, String> environment) {
        try {
            ProcessBuilder builder = new ProcessBuilder(command).redirectError(ProcessBuilder.Redirect.DISCARD);
            builder.environment().putAll(environment);
            Process process = builder.start();
            process.getOutputStream().close();
            byte[] out;
            try (InputStream in = process.getInputStream()) {
                out = in.readNBytes(64 * 1024);
            }
            if (!process.waitFor(5, TimeUnit.SECONDS)) {
                process.destroyForcibly();
                return null;
            }
            return process.exitValue() == 0 ? new String(out, StandardCharsets.UTF_8) : null;
        } catch (IOException e) {
            return null;
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            return null;
        }
    }
}
