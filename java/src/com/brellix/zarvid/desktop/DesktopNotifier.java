package com.brellix.zarvid.desktop;

import java.io.IOException;
import java.lang.System.Logger.Level;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.TimeoutException;

/**
 * Desktop notifications through notify-send (libnotify), for what the person must
 * learn while the window is closed: a ringing entry that could not be shown, a
 * missed one, a toast. The texts go in as separate arguments, never through a
 * shell, so a memo cannot become a command. Without the tool or a notification
 * server the notice is written to the log instead; nothing fails.
 */
public final class DesktopNotifier implements Notifier {
    public static final String TOOL = "notify-send";
    public static final String APP_NAME = "Zarvid";
    private static final long ANSWER_SECONDS = 10;
    private static final System.Logger LOG = AppLog.get("notify");

    @Override
    public void notify(String summary, String body) {
        String title = summary == null ? "" : summary;
        String text = body == null ? "" : body;
        Process process;
        try {
            process = new ProcessBuilder(command(title, text))
                    .redirectErrorStream(true)
                    .redirectOutput(ProcessBuilder.Redirect.DISCARD)
                    .start();
        } catch (IOException e) {
            logInstead(title, text, "no " + TOOL + " (" + e.getMessage() + ")");
            return;
        }
        // Reaped in the background so no zombie stays behind; a hung server does not block the caller.
        process.onExit().orTimeout(ANSWER_SECONDS, TimeUnit.SECONDS).whenComplete((ended, failure) -> {
            if (failure instanceof TimeoutException) {
                process.destroy();
                logInstead(title, text, TOOL + " did not answer");
            } else if (ended != null && ended.exitValue() != 0) {
                logInstead(title, text, TOOL + " failed with status " + ended.exitValue());
            }
        });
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

    private static void logInstead(String summary, String body, String why) {
        LOG.log(Level.INFO, "notice (" + why + "): " + summary + (body.isEmpty() ? "" : " - " + body));
    }
}
