package com.brellix.zarvid.desktop.service;

import com.brellix.zarvid.desktop.AppLog;

import java.io.IOException;
import java.lang.System.Logger.Level;
import java.net.StandardProtocolFamily;
import java.net.UnixDomainSocketAddress;
import java.nio.ByteBuffer;
import java.nio.channels.SelectionKey;
import java.nio.channels.Selector;
import java.nio.channels.ServerSocketChannel;
import java.nio.channels.SocketChannel;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.RejectedExecutionException;
import java.util.concurrent.SynchronousQueue;
import java.util.concurrent.ThreadPoolExecutor;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicBoolean;

/**
 * The running instance's socket, which later starts of the program talk to.
 * A request is one line of at most {@link #MAX_REQUEST} bytes with its line
 * end, in UTF-8: a word ("show" brings the window up, "quit" ends the
 * service, "import" reads a calendar file (see {@link CalendarImport}), and
 * those added with {@link #on}) and its arguments after a space. A reply is a line "ok N" or "error N" and then N bytes of text
 * (UTF-8), so a reply may be of any length. Each client is served on its own
 * and has {@link #READ_TIMEOUT_MILLIS} to send its line: one that connects and
 * says nothing holds up nobody. The desktop program holds the instance lock
 * before the JVM starts, so a socket file found here is a stale one and is replaced.
 */
public final class InstanceServer {
    public interface Commands {
        void show();

        void quit();
    }

    /** What one word of a request does, given the rest of its line (trimmed, maybe empty). */
    public interface Handler {
        Reply handle(String arguments);
    }

    /** The longest request, its line end included. */
    public static final int MAX_REQUEST = 1024;
    public static final long READ_TIMEOUT_MILLIS = 2000;
    /** A client that takes its reply this slowly is given up. */
    public static final long WRITE_TIMEOUT_MILLIS = 10000;
    // Clients served at once; beyond them a client is told the instance is busy.
    private static final int MAX_CLIENTS = 16;

    private static final System.Logger LOG = AppLog.get("service");

    /** A reply: whether the request was done, and what the instance says about it. */
    public static final class Reply {
        final boolean ok;
        final String text;

        Reply(boolean ok, String text) {
            this.ok = ok;
            this.text = text;
        }

        public static Reply ok(String text) {
            return new Reply(true, text);
        }

        public static Reply error(String text) {
            return new Reply(false, text);
        }

        public boolean isOk() {
            return ok;
        }

        public String text() {
            return text;
        }

        byte[] bytes() {
            byte[] body = text.getBytes(StandardCharsets.UTF_8);
            byte[] head = ((ok ? "ok " : "error ") + body.length + "\n").getBytes(StandardCharsets.US_ASCII);
            byte[] all = new byte[head.length + body.length];
            System.arraycopy(head, 0, all, 0, head.length);
            System.arraycopy(body, 0, all, head.length, body.length);
            return all;
        }
    }

    private final Path path;
    private final Map<String, Handler> handlers = new ConcurrentHashMap<>();
    // Each kind of bad client is logged once: a client that repeats it fills no log.
    private final AtomicBoolean unknownLogged = new AtomicBoolean();
    private final AtomicBoolean tooLongLogged = new AtomicBoolean();
    private final AtomicBoolean silentLogged = new AtomicBoolean();
    private ServerSocketChannel server;
    private ThreadPoolExecutor clients;

    /** A server of the words added with {@link #on} alone. */
    public InstanceServer(Path path) {
        this.path = path;
    }

    public InstanceServer(Path path, Commands commands) {
        this(path);
        on("show", bare("show", commands::show));
        on("quit", bare("quit", commands::quit));
        on("import", CalendarImport::handle);
    }

    /** Serves requests that start with `word` (a later handler for the same word replaces the earlier). */
    public InstanceServer on(String word, Handler handler) {
        handlers.put(word, handler);
        return this;
    }

    /** A word that takes no arguments. */
    public static Handler bare(String word, Runnable action) {
        return arguments -> {
            if (!arguments.isEmpty()) {
                return Reply.error(word + " takes no arguments");
            }
            action.run();
            return Reply.ok("");
        };
    }

    public synchronized boolean start() {
        try {
            Files.deleteIfExists(path);
            server = ServerSocketChannel.open(StandardProtocolFamily.UNIX);
            server.bind(UnixDomainSocketAddress.of(path));
        } catch (IOException | UnsupportedOperationException e) {
            LOG.log(Level.WARNING, "no instance socket at " + path + ": " + e.getMessage()
                    + "; a second start will open a second window");
            return false;
        }
        clients = new ThreadPoolExecutor(0, MAX_CLIENTS, 30, TimeUnit.SECONDS, new SynchronousQueue<>(), runnable -> {
            Thread thread = new Thread(runnable, "zarvid-instance-client");
            thread.setDaemon(true);
            return thread;
        });
        Thread thread = new Thread(this::serve, "zarvid-instance");
        thread.setDaemon(true);
        thread.start();
        return true;
    }

    public synchronized void stop() {
        if (server != null) {
            try {
                server.close();
                Files.deleteIfExists(path);
            } catch (IOException e) {
                LOG.log(Level.WARNING, "cannot remove the instance socket " + path + ": " + e.getMessage());
            }
            server = null;
            clients.shutdown();
        }
    }

    private void serve() {
        while (true) {
            ServerSocketChannel listening;
            ThreadPoolExecutor pool;
            synchronized (this) {
                listening = server;
                pool = clients;
            }
            if (listening == null || !listening.isOpen()) {
                return;
            }
            SocketChannel client;
            try {
                client = listening.accept();
            } catch (IOException e) {
                if (!listening.isOpen()) {
                    return;
                }
                LOG.log(Level.WARNING, "instance socket: " + e.getMessage());
                continue;
            }
            try {
                pool.execute(() -> serveClient(client));
            } catch (RejectedExecutionException e) {
                // Every place taken (or the server stopping): this one is told so at once.
                answerAndClose(client, new Reply(false, "busy"));
            }
        }
    }

    private void serveClient(SocketChannel client) {
        answerAndClose(client, answer(client));
    }

    private Reply answer(SocketChannel client) {
        String request;
        try {
            request = readRequest(client);
        } catch (IOException e) {
            return null;
        }
        if (request == null) {
            if (!silentLogged.getAndSet(true)) {
                LOG.log(Level.INFO, "instance socket: a client sent no request within " + READ_TIMEOUT_MILLIS
                        + " ms and was closed (said once)");
            }
            return null;
        }
        if (request.length() > MAX_REQUEST) {
            if (!tooLongLogged.getAndSet(true)) {
                LOG.log(Level.WARNING, "instance socket: a request longer than " + MAX_REQUEST
                        + " bytes was refused (said once)");
            }
            return new Reply(false, "request too long");
        }
        return handle(request);
    }

    private void answerAndClose(SocketChannel client, Reply reply) {
        try (SocketChannel open = client) {
            if (reply != null) {
                write(open, ByteBuffer.wrap(reply.bytes()));
            }
        } catch (IOException e) {
            // The client went away before its reply: nothing more is owed to it.
        }
    }

    /**
     * The request line without its line end; a string longer than {@link #MAX_REQUEST}
     * when none comes within the bound; null when none comes within the time-out.
     */
    private static String readRequest(SocketChannel client) throws IOException {
        ByteBuffer buffer = ByteBuffer.allocate(MAX_REQUEST);
        long end = System.nanoTime() + TimeUnit.MILLISECONDS.toNanos(READ_TIMEOUT_MILLIS);
        client.configureBlocking(false);
        try (Selector selector = Selector.open()) {
            client.register(selector, SelectionKey.OP_READ);
            while (true) {
                for (int i = 0; i < buffer.position(); ++i) {
                    if (buffer.get(i) == '\n') {
                        return new String(buffer.array(), 0, i, StandardCharsets.UTF_8);
                    }
                }
                if (!buffer.hasRemaining()) {
                    return "x".repeat(MAX_REQUEST + 1);
                }
                long left = TimeUnit.NANOSECONDS.toMillis(end - System.nanoTime());
                if (left <= 0) {
                    return null;
                }
                selector.select(left);
                selector.selectedKeys().clear();
                if (client.read(buffer) < 0) {
                    // Closed without a line end: what came is the request (an older client's way).
                    return new String(buffer.array(), 0, buffer.position(), StandardCharsets.UTF_8);
                }
            }
        }
    }

    private static void write(SocketChannel client, ByteBuffer bytes) throws IOException {
        long end = System.nanoTime() + TimeUnit.MILLISECONDS.toNanos(WRITE_TIMEOUT_MILLIS);
        try (Selector selector = Selector.open()) {
            client.register(selector, SelectionKey.OP_WRITE);
            while (bytes.hasRemaining()) {
                client.write(bytes);
                long left = TimeUnit.NANOSECONDS.toMillis(end - System.nanoTime());
                if (left <= 0) {
                    return;
                }
                if (bytes.hasRemaining()) {
                    selector.select(left);
                    selector.selectedKeys().clear();
                }
            }
        }
    }

    /**
     * What a request does: its first word chooses the handler, which is given the rest. An unknown
     * one is refused and logged once, without its bytes; a handler that fails is an error reply.
     */
    Reply handle(String request) {
        String line = request.trim();
        int space = line.indexOf(' ');
        String word = space < 0 ? line : line.substring(0, space);
        Handler handler = handlers.get(word);
        if (handler == null) {
            if (!unknownLogged.getAndSet(true)) {
                LOG.log(Level.WARNING, "instance socket: an unknown request of " + request.length()
                        + " bytes was refused (said once)");
            }
            return new Reply(false, "unknown request");
        }
        try {
            Reply reply = handler.handle(space < 0 ? "" : line.substring(space + 1).trim());
            return reply != null ? reply : Reply.ok("");
        } catch (RuntimeException e) {
            LOG.log(Level.ERROR, "instance socket: the request \"" + word + "\" failed", e);
            return new Reply(false, word + " failed: " + e);
        }
    }
}
