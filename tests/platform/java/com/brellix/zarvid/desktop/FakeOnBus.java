package com.brellix.zarvid.desktop;

import java.io.BufferedReader;
import java.io.IOException;
import java.io.InputStreamReader;
import java.io.OutputStreamWriter;
import java.io.Writer;
import java.net.URLDecoder;
import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.BlockingQueue;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.TimeUnit;

/**
 * A server of tests/platform/bus (a notification server, a media player, a portal) on the
 * private bus, driven through its standard input; what it reports arrives as records.
 */
final class FakeOnBus {
    private static final long WAIT_SECONDS = 20;

    /** One reported line: its first word, and its name=value fields decoded. */
    record Line(String kind, Map<String, String> fields) {
        String get(String name) {
            return fields.get(name);
        }
    }

    private final Process process;
    private final Writer input;
    private final BlockingQueue<Line> lines = new LinkedBlockingQueue<>();

    private FakeOnBus(List<String> command) throws IOException, InterruptedException {
        process = new ProcessBuilder(command).redirectError(ProcessBuilder.Redirect.INHERIT).start();
        input = new OutputStreamWriter(process.getOutputStream(), StandardCharsets.UTF_8);
        Thread reader = new Thread(this::read, "fake-on-bus");
        reader.setDaemon(true);
        reader.start();
        next("ready");
    }

    static String address() {
        return System.getenv("DBUS_SESSION_BUS_ADDRESS");
    }

    /** The notification server, claiming these capabilities. */
    static FakeOnBus notificationServer(String capabilities) throws IOException, InterruptedException {
        FakeOnBus server = new FakeOnBus(command("fake_notifications.py"));
        server.send("caps " + capabilities, "caps");
        return server;
    }

    /** The desktop portal's file chooser. */
    static FakeOnBus portal() throws IOException, InterruptedException {
        return new FakeOnBus(command("fake_portal.py"));
    }

    /** A media player named org.mpris.MediaPlayer2.NAME; quiet: one that never reports its changes. */
    static FakeOnBus player(String name, String status, boolean quiet) throws IOException, InterruptedException {
        List<String> command = command("fake_player.py");
        command.add(name);
        command.add(status);
        if (quiet) {
            command.add("--quiet");
        }
        return new FakeOnBus(command);
    }

    private static List<String> command(String script) {
        Path folder = Paths.get(System.getProperty("zarvid.busFakes"));
        List<String> command = new ArrayList<>();
        command.add(System.getenv("ZARVID_TEST_PYTHON"));
        command.add(folder.resolve(script).toString());
        return command;
    }

    /** Sends a command and waits for its answer, the line that starts with `answer`. */
    Line send(String command, String answer) throws IOException, InterruptedException {
        input.write(command + "\n");
        input.flush();
        return next(answer);
    }

    /** The next line reported, which must start with `kind`. */
    Line next(String kind) throws InterruptedException {
        Line line = lines.poll(WAIT_SECONDS, TimeUnit.SECONDS);
        if (line == null) {
            throw new AssertionError("the fake reported no \"" + kind + "\" in time");
        }
        if (!line.kind().equals(kind)) {
            throw new AssertionError("the fake reported " + line + " where \"" + kind + "\" was expected");
        }
        return line;
    }

    /** What has been reported and not taken yet, up to now. */
    List<Line> rest() throws IOException, InterruptedException {
        input.write("ping\n");
        input.flush();
        List<Line> rest = new ArrayList<>();
        for (;;) {
            Line line = lines.poll(WAIT_SECONDS, TimeUnit.SECONDS);
            if (line == null) {
                throw new AssertionError("the fake did not answer a ping");
            }
            if (line.kind().equals("pong")) {
                return rest;
            }
            rest.add(line);
        }
    }

    private void read() {
        try (BufferedReader output = new BufferedReader(
                new InputStreamReader(process.getInputStream(), StandardCharsets.UTF_8))) {
            for (String text = output.readLine(); text != null; text = output.readLine()) {
                lines.add(parse(text));
            }
        } catch (IOException e) {
            // The process ended.
        }
    }

    private static Line parse(String text) {
        String[] words = text.split(" ");
        Map<String, String> fields = new HashMap<>();
        for (int i = 1; i < words.length; i++) {
            int equals = words[i].indexOf('=');
            if (equals < 0) {
                fields.put(words[i], "");
            } else {
                fields.put(words[i].substring(0, equals),
                        URLDecoder.decode(words[i].substring(equals + 1), StandardCharsets.UTF_8));
            }
        }
        return new Line(words[0], fields);
    }

    void close() throws InterruptedException {
        process.destroy();
        if (!process.waitFor(WAIT_SECONDS, TimeUnit.SECONDS)) {
            process.destroyForcibly();
        }
    }
}
