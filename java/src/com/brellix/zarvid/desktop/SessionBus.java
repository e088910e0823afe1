package com.brellix.zarvid.desktop;

import com.brellix.zarvid.zarvid;

import java.io.IOException;
import java.util.ArrayList;
import java.util.List;
import java.util.Optional;
import java.util.concurrent.locks.ReadWriteLock;
import java.util.concurrent.locks.ReentrantReadWriteLock;

/**
 * The user's session bus, through the native platform module: one connection
 * with a thread of its own, for the desktop's notification server, its media
 * players and its file chooser portal. The program has one ({@link #user}); tests open their own at an
 * address. Every method may be called from any thread.
 */
public final class SessionBus implements AutoCloseable {
    /** The server's id of a notice it shows, or why it shows none. */
    public record Shown(long id, String failure) {
        public boolean ok() {
            return failure == null;
        }
    }

    /** What the notification server said about a notice: an action the person chose, or its end. */
    public record Event(Kind kind, long id, String detail) {
        public enum Kind { ACTION, CLOSED }
    }

    private static final System.Logger LOG = AppLog.get("bus");
    private static SessionBus user;
    private static String userFailure;

    // Native calls hold it shared; close() holds it alone, so the connection never goes under a call.
    private final ReadWriteLock use = new ReentrantReadWriteLock();
    // 0 once closed; changed only under the write lock.
    private long handle;

    private SessionBus(long handle) {
        this.handle = handle;
    }

    /** The bus at a D-Bus address ("unix:path=..."), or the user's session bus for "". */
    public static SessionBus open(String address) throws IOException {
        String[] why = {null};
        long handle = 0;
        try {
            zarvid.loadLibrary();
            handle = nativeOpen(address, why);
        } catch (UnsatisfiedLinkError e) {
            why[0] = "no native platform module (" + e.getMessage() + ")";
        }
        if (handle == 0) {
            throw new IOException(why[0] == null ? "no session bus" : why[0]);
        }
        return new SessionBus(handle);
    }

    /**
     * The user's session bus, opened at the first call and kept for the process (opened again
     * once it has been lost: the bus daemon ended); empty without one.
     */
    public static synchronized Optional<SessionBus> user() {
        if (user != null && !user.connected()) {
            LOG.log(System.Logger.Level.INFO, "the session bus connection was lost: opening it again");
            user.close();
            user = null;
            userFailure = null;
        }
        if (user == null && userFailure == null) {
            try {
                user = open("");
            } catch (IOException e) {
                // Said by those who needed it (the notices' fallback, the file chooser's).
                userFailure = e.getMessage();
            }
        }
        return Optional.ofNullable(user);
    }

    /** Why {@link #user} has no bus; null while it has one or has not been asked. */
    public static synchronized String userFailure() {
        return userFailure;
    }

    /** Shows the notice, replacing the one with the server's id `replacesId` (0: none). Blocks for the answer. */
    public Shown notify(Notice notice, long replacesId) {
        String[] flat = new String[notice.actions().size() * 2];
        for (int i = 0; i < notice.actions().size(); i++) {
            flat[2 * i] = notice.actions().get(i).id();
            flat[2 * i + 1] = notice.actions().get(i).label();
        }
        String[] why = {null};
        use.readLock().lock();
        try {
            if (handle == 0) {
                return new Shown(-1, "the session bus is closed");
            }
            long id = nativeNotify(handle, notice.summary(), notice.body(), flat, notice.critical(), notice.resident(),
                    replacesId, why);
            return id < 0 ? new Shown(-1, why[0] == null ? "no answer" : why[0]) : new Shown(id, null);
        } finally {
            use.readLock().unlock();
        }
    }

    /** False once the connection is lost (the bus daemon ended) or closed: every call fails from then on. */
    public boolean connected() {
        use.readLock().lock();
        try {
            return handle != 0 && nativeConnected(handle);
        } finally {
            use.readLock().unlock();
        }
    }

    /** Takes the notice off the screen; false when the server did not take the call. */
    public boolean closeNotice(long id) {
        use.readLock().lock();
        try {
            return handle != 0 && nativeCloseNotice(handle, id);
        } finally {
            use.readLock().unlock();
        }
    }

    /** Blocks until the notification server reports something; null once the bus is closed. One reader at a time. */
    public Event nextEvent() {
        String[] event;
        use.readLock().lock();
        try {
            event = handle == 0 ? null : nativeNextEvent(handle);
        } finally {
            use.readLock().unlock();
        }
        if (event == null || event.length != 3) {
            return null;
        }
        Event.Kind kind = event[0].equals("action") ? Event.Kind.ACTION : Event.Kind.CLOSED;
        return new Event(kind, Long.parseLong(event[1]), event[2]);
    }

    /** Pauses the media players that play; their bus names. Blocks for the players' answers. */
    public List<String> pausePlayers() {
        use.readLock().lock();
        try {
            return handle == 0 ? List.of() : names(nativePausePlayers(handle));
        } finally {
            use.readLock().unlock();
        }
    }

    /** Plays again those the last pauses paused, unless they changed on their own; their bus names. */
    public List<String> resumePlayers() {
        use.readLock().lock();
        try {
            return handle == 0 ? List.of() : names(nativeResumePlayers(handle));
        } finally {
            use.readLock().unlock();
        }
    }

    /**
     * Opens the desktop's file chooser through its portal and blocks until the person has answered:
     * the files chosen, none when cancelled (or the bus closed); empty without a portal that answers.
     * startFolder may be null.
     */
    public Optional<List<String>> openFile(String title, String filterName, List<String> patterns,
            String startFolder, String[] why) {
        String[] chosen;
        use.readLock().lock();
        try {
            if (handle == 0) {
                why[0] = "the session bus is closed";
                return Optional.empty();
            }
            chosen = nativeOpenFile(handle, title, filterName, patterns.toArray(new String[0]),
                    startFolder == null ? "" : startFolder, why);
        } finally {
            use.readLock().unlock();
        }
        return chosen == null ? Optional.empty() : Optional.of(names(chosen));
    }

    /** Ends the reader's wait, then the connection once no call is under way. */
    @Override
    public void close() {
        use.readLock().lock();
        try {
            if (handle == 0) {
                return;
            }
            nativeStop(handle);
        } finally {
            use.readLock().unlock();
        }
        use.writeLock().lock();
        try {
            if (handle != 0) {
                nativeClose(handle);
                handle = 0;
            }
        } finally {
            use.writeLock().unlock();
        }
    }

    private static List<String> names(String[] array) {
        List<String> list = new ArrayList<>();
        if (array != null) {
            list.addAll(List.of(array));
        }
        return list;
    }

    private static native long nativeOpen(String address, String[] why);

    private static native void nativeStop(long handle);

    private static native boolean nativeConnected(long handle);

    private static native void nativeClose(long handle);

    private static native long nativeNotify(long handle, String summary, String body, String[] actions,
            boolean critical, boolean resident, long replacesId, String[] why);

    private static native boolean nativeCloseNotice(long handle, long id);

    private static native String[] nativeNextEvent(long handle);

    private static native String[] nativePausePlayers(long handle);

    private static native String[] nativeResumePlayers(long handle);

    private static native String[] nativeOpenFile(long handle, String title, String filterName, String[] patterns,
            String startFolder, String[] why);
}
