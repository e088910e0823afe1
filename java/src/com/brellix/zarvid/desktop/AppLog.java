package com.brellix.zarvid.desktop;

import java.io.PrintStream;
import java.text.MessageFormat;
import java.util.ResourceBundle;
import java.util.function.Supplier;

/**
 * The Java part's one logger: System.Logger instances that write to standard error in
 * the program's own form, "zarvid-app: TAG: message", with "warning: " or "error: "
 * before the message where it applies. DEBUG and TRACE lines show only with
 * -Dzarvid.verbose=true (the program's --verbose); a Throwable adds its one-line
 * summary, never a stack trace, so a log stays readable.
 */
public final class AppLog implements System.Logger {
    public static final String VERBOSE_PROPERTY = "zarvid.verbose";

    private static volatile PrintStream out = System.err;

    private final String tag;

    private AppLog(String tag) {
        this.tag = tag;
    }

    /** The logger of one part of the program; the tag names it in every line ("service", "media", ...). */
    public static System.Logger get(String tag) {
        return new AppLog(tag);
    }

    /** Tests: where lines go (null: standard error again). */
    public static void redirect(PrintStream stream) {
        out = stream != null ? stream : System.err;
    }

    /** The line that {@link #log} writes, without its line end. */
    public static String line(String tag, Level level, String message) {
        String prefix;
        switch (level) {
            case WARNING:
                prefix = "warning: ";
                break;
            case ERROR:
                prefix = "error: ";
                break;
            default:
                prefix = "";
                break;
        }
        return "zarvid-app: " + tag + ": " + prefix + message;
    }

    @Override
    public String getName() {
        return tag;
    }

    @Override
    public boolean isLoggable(Level level) {
        if (level == Level.OFF) {
            return false;
        }
        if (level == Level.DEBUG || level == Level.TRACE || level == Level.ALL) {
            return Boolean.getBoolean(VERBOSE_PROPERTY);
        }
        return true;
    }

    @Override
    public void log(Level level, ResourceBundle bundle, String message, Throwable thrown) {
        if (!isLoggable(level)) {
            return;
        }
        String text = message == null ? "" : message;
        if (thrown != null) {
            String detail = thrown.getMessage();
            text += ": " + (detail != null ? detail : thrown.getClass().getSimpleName());
        }
        out.println(line(tag, level, text));
    }

    @Override
    public void log(Level level, ResourceBundle bundle, String format, Object... params) {
        if (!isLoggable(level)) {
            return;
        }
        String text = format == null ? "" : params == null || params.length == 0 ? format : MessageFormat.format(format, params);
        out.println(line(tag, level, text));
    }

    @Override
    public void log(Level level, Supplier<String> messageSupplier) {
        if (isLoggable(level)) {
            log(level, (ResourceBundle) null, messageSupplier.get(), (Throwable) null);
        }
    }
}
