package com.brellix.zarvid.desktop;

import java.io.IOException;
import java.lang.System.Logger.Level;
import java.nio.ByteBuffer;
import java.nio.channels.FileChannel;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
import java.util.Arrays;
import java.util.function.LongSupplier;

/**
 * The command pairs the core sent, one line each ("MILLISECONDS ROWID CODE"), for
 * the scripts that watch the real app ring (the ring test, the latency benchmark,
 * the ringing journeys). It keeps only the newest lines: once the file would pass
 * its bound, the older half goes, so it stays small over years of use.
 */
public final class CommandJournal {
    /** About two thousand commands. */
    public static final long MOST_BYTES = 64 * 1024;
    private static final System.Logger LOG = AppLog.get("host");

    private final Path file;
    private final long mostBytes;
    private final LongSupplier millis;

    public CommandJournal(Path file) {
        this(file, MOST_BYTES, System::currentTimeMillis);
    }

    /** mostBytes: the file's bound; millis: the time stamp of each line. */
    public CommandJournal(Path file, long mostBytes, LongSupplier millis) {
        this.file = file;
        this.mostBytes = mostBytes;
        this.millis = millis;
    }

    public Path file() {
        return file;
    }

    public synchronized void append(int rowid, int code) {
        byte[] line = (millis.getAsLong() + " " + rowid + " " + code + "\n").getBytes(StandardCharsets.UTF_8);
        try {
            Files.createDirectories(file.getParent());
            if (Files.exists(file) && Files.size(file) + line.length > mostBytes) {
                keepNewest(mostBytes / 2);
            }
            Files.write(file, line, StandardOpenOption.CREATE, StandardOpenOption.APPEND, StandardOpenOption.WRITE);
        } catch (IOException e) {
            LOG.log(Level.WARNING, "cannot write the command journal", e);
        }
    }

    // Only the tail is read, so that even a journal an earlier version let grow is cut cheaply.
    private void keepNewest(long bytes) throws IOException {
        ByteBuffer tail;
        long start;
        try (FileChannel in = FileChannel.open(file, StandardOpenOption.READ)) {
            start = Math.max(0, in.size() - bytes);
            tail = ByteBuffer.allocate((int) (in.size() - start));
            while (tail.hasRemaining() && in.read(tail, start + tail.position()) >= 0) {
                continue;
            }
        }
        int from = 0;
        if (start > 0) {
            // The first line was cut in two: it goes as a whole.
            while (from < tail.position() && tail.get(from) != '\n') {
                ++from;
            }
            from = Math.min(tail.position(), from + 1);
        }
        Path temporary = file.resolveSibling(file.getFileName() + ".tmp");
        Files.write(temporary, Arrays.copyOfRange(tail.array(), from, tail.position()));
        Files.move(temporary, file, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
    }
}
