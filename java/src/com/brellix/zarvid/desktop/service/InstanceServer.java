package com.brellix.zarvid.desktop.service;

import java.io.IOException;
import java.net.StandardProtocolFamily;
import java.net.UnixDomainSocketAddress;
import java.nio.ByteBuffer;
import java.nio.channels.ServerSocketChannel;
import java.nio.channels.SocketChannel;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;

/**
 * The running instance's socket: a later start of the program connects and
 * sends one word, "show" (bring the window up) or "quit" (end the service), and
 * exits. The desktop program holds the instance lock before the JVM starts, so
 * a socket file found here is a stale one and is replaced.
 */
public final class InstanceServer {
    public interface Commands {
        void show();

        void quit();
    }

    private static final int MAX_COMMAND = 64;

    private final Path path;
    private final Commands commands;
    private ServerSocketChannel server;

    public InstanceServer(Path path, Commands commands) {
        this.path = path;
        this.commands = commands;
    }

    public synchronized boolean start() {
        try {
            Files.deleteIfExists(path);
            server = ServerSocketChannel.open(StandardProtocolFamily.UNIX);
            server.bind(UnixDomainSocketAddress.of(path));
        } catch (IOException | UnsupportedOperationException e) {
            System.err.println("zarvid: no instance socket at " + path + ": " + e.getMessage()
                    + "; a second start will open a second window");
            return false;
        }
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
                System.err.println("zarvid: cannot remove the instance socket " + path + ": " + e.getMessage());
            }
            server = null;
        }
    }

    private void serve() {
        while (true) {
            ServerSocketChannel listening;
            synchronized (this) {
                listening = server;
            }
            if (listening == null || !listening.isOpen()) {
                return;
            }
            try (SocketChannel client = listening.accept()) {
                handle(read(client));
                client.write(ByteBuffer.wrap("ok\n".getBytes(StandardCharsets.US_ASCII)));
            } catch (IOException e) {
                if (!listening.isOpen()) {
                    return;
                }
                System.err.println("zarvid: instance socket: " + e.getMessage());
            }
        }
    }

    // One short line; anything longer or unknown is ignored.
    private static String read(SocketChannel client) throws IOException {
        ByteBuffer buffer = ByteBuffer.allocate(MAX_COMMAND);
        while (buffer.hasRemaining()) {
            int n = client.read(buffer);
            if (n < 0) {
                break;
            }
            byte[] bytes = buffer.array();
            boolean newline = false;
            for (int i = 0; i < buffer.position(); ++i) {
                newline |= bytes[i] == '\n';
            }
            if (newline) {
                break;
            }
        }
        return new String(buffer.array(), 0, buffer.position(), StandardCharsets.US_ASCII).trim();
    }

    void handle(String command) {
        switch (command) {
            case "show":
                commands.show();
                break;
            case "quit":
                commands.quit();
                break;
            default:
                System.err.println("zarvid: instance socket: unknown command \"" + command + "\"");
                break;
        }
    }
}
