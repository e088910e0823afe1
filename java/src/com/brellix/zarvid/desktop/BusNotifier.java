package com.brellix.zarvid.desktop;

import java.lang.System.Logger.Level;
import java.util.HashMap;
import java.util.Map;
import java.util.Optional;
import java.util.Set;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.TimeoutException;
import java.util.function.Consumer;
import java.util.function.Supplier;
import java.util.stream.Collectors;

/**
 * Desktop notices through the notification server on the session bus, with
 * their answers: a notice shown again under its key replaces the one on the
 * screen, the key withdraws it, and an action the person chooses reaches the
 * notice's onAction once. Without a session bus or a server that answers, the
 * notice goes to the fallback (notify-send) instead, which is logged once.
 * Notices are shown and withdrawn in the order asked, on a thread of their own;
 * answers arrive on another.
 */
public final class BusNotifier implements Notifier {
    private static final System.Logger LOG = AppLog.get("notify");
    // A notice asked for just before the program ends is still shown, but the end waits no longer than this.
    private static final long LAST_NOTICE_SECONDS = 4;

    // What a shown notice answers to: its own action ids only, whatever the server sends.
    private record Answer(Set<String> actions, Consumer<String> onAction) {
    }

    private final Supplier<Optional<SessionBus>> bus;
    private final Notifier fallback;
    private final ExecutorService work = DaemonThreads.single("zarvid-notices");
    // The server's ids of the notices shown under a key, and the answers awaited; under this object's lock.
    private final Map<String, Long> shown = new HashMap<>();
    private final Map<Long, Answer> answers = new HashMap<>();
    private SessionBus listened;
    private boolean saidFallback;

    /** bus: asked at the first notice (and again while it has none); fallback: where notices go without it. */
    public BusNotifier(Supplier<Optional<SessionBus>> bus, Notifier fallback) {
        this.bus = bus;
        this.fallback = fallback;
    }

    /** The program's own: the user's session bus, else notify-send; the program's end waits for its last notices. */
    public static BusNotifier system() {
        BusNotifier notifier = new BusNotifier(SessionBus::user, new DesktopNotifier());
        Runtime.getRuntime().addShutdownHook(new Thread(notifier::finish, "zarvid-last-notices"));
        return notifier;
    }

    @Override
    public void notify(String summary, String body) {
        show(Notice.plain(summary, body), null);
    }

    @Override
    public void show(Notice notice, Consumer<String> onAction) {
        work.execute(() -> showNow(notice, onAction));
    }

    @Override
    public void replace(String former, Notice notice, Consumer<String> onAction) {
        work.execute(() -> {
            if (!takeOver(former, notice.key())) {
                withdrawNow(former);
            }
            showNow(notice, onAction);
        });
    }

    // The server's notice under `former` goes on under `key`: shown again there, it is replaced in place.
    private synchronized boolean takeOver(String former, String key) {
        if (key.isEmpty() || shown.containsKey(key) || !shown.containsKey(former)) {
            return false;
        }
        Long id = shown.remove(former);
        answers.remove(id);
        shown.put(key, id);
        return true;
    }

    @Override
    public void withdraw(String key) {
        if (key == null || key.isEmpty()) {
            return;
        }
        work.execute(() -> withdrawNow(key));
    }

    /** Blocks until what was asked so far has been shown or withdrawn; for tests. */
    public void drain() throws InterruptedException, ExecutionException {
        work.submit(() -> { }).get();
    }

    private void finish() {
        try {
            work.submit(() -> { }).get(LAST_NOTICE_SECONDS, TimeUnit.SECONDS);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        } catch (ExecutionException | TimeoutException e) {
            LOG.log(Level.WARNING, "the last notices may not have been shown: the notification server is slow");
        }
    }

    private void showNow(Notice notice, Consumer<String> onAction) {
        Optional<SessionBus> connection = bus.get();
        if (connection.isEmpty()) {
            String why = SessionBus.userFailure();
            fallBack(notice, onAction, "no session bus" + (why == null ? "" : " (" + why + ")"));
            return;
        }
        SessionBus server = connection.get();
        listen(server);
        String failure;
        // Held across the call, so that an answer the server sends at once waits until its id is known.
        synchronized (this) {
            boolean keyed = !notice.key().isEmpty();
            Long before = keyed ? shown.get(notice.key()) : null;
            SessionBus.Shown result = server.notify(notice, before == null ? 0 : before);
            if (before != null) {
                answers.remove(before);
                shown.remove(notice.key());
            }
            if (result.ok()) {
                if (keyed) {
                    shown.put(notice.key(), result.id());
                }
                if (onAction != null && !notice.actions().isEmpty()) {
                    Set<String> ids = notice.actions().stream().map(Notice.Action::id).collect(Collectors.toSet());
                    answers.put(result.id(), new Answer(ids, onAction));
                }
                return;
            }
            failure = result.failure();
        }
        fallBack(notice, onAction, "the notification server did not take it (" + failure + ")");
    }

    private void withdrawNow(String key) {
        Long id;
        SessionBus server;
        synchronized (this) {
            id = shown.remove(key);
            if (id != null) {
                answers.remove(id);
            }
            server = listened;
        }
        if (id != null && server != null) {
            server.closeNotice(id);
        }
    }

    private void fallBack(Notice notice, Consumer<String> onAction, String why) {
        boolean first;
        synchronized (this) {
            first = !saidFallback;
            saidFallback = true;
        }
        if (first) {
            LOG.log(Level.WARNING, "desktop notices go through " + DesktopNotifier.TOOL + ", without answers: " + why);
        }
        fallback.show(notice, onAction);
    }

    // One reader of the server's reports per connection, for the connection's life.
    private void listen(SessionBus server) {
        synchronized (this) {
            if (listened == server) {
                return;
            }
            listened = server;
        }
        Thread reader = DaemonThreads.named("zarvid-notice-answers").newThread(() -> read(server));
        reader.start();
    }

    private void read(SessionBus server) {
        for (SessionBus.Event event = server.nextEvent(); event != null; event = server.nextEvent()) {
            Answer answer = null;
            long id = event.id();
            synchronized (this) {
                if (event.kind() == SessionBus.Event.Kind.CLOSED) {
                    answers.remove(id);
                    shown.values().removeIf(one -> one == id);
                } else {
                    Answer awaited = answers.get(event.id());
                    if (awaited != null && awaited.actions().contains(event.detail())) {
                        answers.remove(event.id());
                        answer = awaited;
                    }
                }
            }
            if (answer != null) {
                deliver(answer, event.detail());
            }
        }
    }

    private static void deliver(Answer answer, String action) {
        try {
            answer.onAction().accept(action);
        } catch (RuntimeException e) {
            LOG.log(Level.ERROR, "the answer \"" + action + "\" to a notice failed", e);
        }
    }
}
