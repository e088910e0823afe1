package com.brellix.zarvid.desktop;

import java.io.IOException;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.TimeUnit;

/**
 * Desktop notifications through notify-send (libnotify), for what the person must
 * learn while the window is closed: a ringing entry that could not be shown, a
 * missed one, a toast. The texts go in as separate arguments, never through a
 * shell, so a memo cannot become a command. Without the tool or a notification
 * server the notice is written to the log instead; nothing fails.
 */
public final class DesktopNotifier {
    /** Where notices go; tests and headless runs replace it. */
    public interface Sink {
        void show(String summary, String body);
    }

    public static final String TOOL = "notify-send";
    public static final String APP_NAME = "Zarvid";

    private static volatile Sink sink = DesktopNotifier::sendThroughTool;

    private DesktopNotifier() {
    }

    public static void setSink(Sink replacement) {
        sink = replacement != null ? replacement : DesktopNotifier::sendThroughTool;
    }

    /** From any thread; returns at once. */
    public static void notify(String summary, String body) {
        sink.show(summary == null ? "" : summary, body == null ? "" : body);
    }

    /** The argument list for notify-send: options first, then "--" so a text that starts with "-" stays a text. */
    public static List<String> command(String summary, String body) {
        List<String> command = new ArrayList<>();
        command.add(TOOL);
        command.add("--app-name=" + APP_NAME);
        command.add("--");
        command.add(summary);
        if (!body.isEmpty()) {
            command.add(body);
        }
        return command;
    }

    private static void sendThroughTool(String summary, String body) {
        List<String> command = command(summary, body);
        try {
            Process process = new ProcessBuilder(command)
                    .redirectErrorStream(true)
                    .redirectOutput(ProcessBuilder.Redirect.DISCARD)
                    .start();
            // Reap it in the background so no zombie stays behind; a hung server does not block the caller.
            Thread reaper = new Thread(() -> reap(process, summary, body), "zarvid-notify");
            reaper.setDaemon(true);
            reaper.start();
        } catch (IOException e) {
            log(summary, body, "no " + TOOL + " (" + e.getMessage() + ")");
        }
    }

    private static void reap(Process process, String summary, String body) {
        try {
            if (!process.waitFor(10, TimeUnit.SECONDS)) {
                process.destroy();
                log(summary, body, TOOL + " did not answer");
            } else if (process.exitValue() != 0) {
                log(summary, body, TOOL + " failed with status " + process.exitValue());
            }
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    private static void log(String summary, String body, String why) {
        System.err.println("zarvid: notice (" + why + "): " + summary + (body.isEmpty() ? "" : " - " + body));
    }
}
