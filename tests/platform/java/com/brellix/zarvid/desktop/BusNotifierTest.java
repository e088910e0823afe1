package com.brellix.zarvid.desktop;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertTrue;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;
import java.util.Optional;
import java.util.concurrent.BlockingQueue;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.TimeUnit;
import java.util.function.Consumer;
import java.util.function.Supplier;

import org.junit.After;
import org.junit.Before;
import org.junit.Test;

/** Notices through a notification server written for the test, on a private session bus. */
public class BusNotifierTest {
    private static final String MEMO = "Take <b>pills</b> & \"vitamins\" at Mum's";
    private static final Notice RING = new Notice("ring:3", "07:30", MEMO,
            List.of(new Notice.Action("snooze5", "Snooze 5 min"), new Notice.Action("dismiss", "Dismiss")), true,
            true);

    private final List<String> fellBack = new ArrayList<>();
    private final Notifier fallback = new Notifier() {
        @Override
        public void notify(String summary, String body) {
            synchronized (fellBack) {
                fellBack.add(summary + "|" + body);
            }
        }
    };
    private final ByteArrayOutputStream log = new ByteArrayOutputStream();
    private SessionBus bus;
    private FakeOnBus server;

    @Before
    public void openTheBus() throws IOException {
        AppLog.redirect(new PrintStream(log, true, StandardCharsets.UTF_8));
        bus = SessionBus.open(FakeOnBus.address());
    }

    @After
    public void closeEverything() throws InterruptedException {
        if (server != null) {
            server.close();
        }
        bus.close();
        AppLog.redirect(null);
    }

    private BusNotifier notifier() {
        return new BusNotifier(() -> Optional.of(bus), fallback);
    }

    @Test
    public void aNoticeArrivesAsSentForWhatTheServerSupports() throws Exception {
        Object[][] cases = {
            // capabilities, notice, body sent, actions sent, hints sent, expiry
            {"actions,body-markup", RING, "Take &lt;b&gt;pills&lt;/b&gt; &amp; \"vitamins\" at Mum's",
                "snooze5\u001fSnooze 5 min\u001fdismiss\u001fDismiss",
                "desktop-entry:s:com.brellix.zarvid,resident:b:1,urgency:y:2", "0"},
            // A server that shows text as it is gets it as it is.
            {"actions", RING, MEMO, "snooze5\u001fSnooze 5 min\u001fdismiss\u001fDismiss",
                "desktop-entry:s:com.brellix.zarvid,resident:b:1,urgency:y:2", "0"},
            // One without actions shows the texts alone.
            {"body-markup", RING, "Take &lt;b&gt;pills&lt;/b&gt; &amp; \"vitamins\" at Mum's", "",
                "desktop-entry:s:com.brellix.zarvid,resident:b:1,urgency:y:2", "0"},
            {"actions,body-markup", Notice.plain("Zarvid", "Missed: 07:00 '1 < 2'"), "Missed: 07:00 '1 &lt; 2'", "",
                "desktop-entry:s:com.brellix.zarvid,urgency:y:1", "-1"},
        };
        server = FakeOnBus.notificationServer("");
        BusNotifier notifier = notifier();
        for (Object[] c : cases) {
            server.send("caps " + c[0], "caps");
            Notice notice = (Notice) c[1];
            notifier.show(notice, action -> { });
            FakeOnBus.Line sent = server.next("Notify");
            String row = c[0] + " " + notice.summary();
            assertEquals(row, "Zarvid", sent.get("app"));
            assertEquals(row, notice.summary(), sent.get("summary"));
            assertEquals(row, c[2], sent.get("body"));
            assertEquals(row, notice.body(), sent.get("shown"));
            assertEquals(row, c[3], sent.get("actions"));
            assertEquals(row, c[4], sent.get("hints"));
            assertEquals(row, c[5], sent.get("timeout"));
            notifier.withdraw(notice.key());
            if (!notice.key().isEmpty()) {
                server.next("CloseNotification");
            }
        }
        assertTrue(fellBack.isEmpty());
    }

    @Test
    public void anActionReachesItsNoticeOnceAndOnlyItsOwnActions() throws Exception {
        server = FakeOnBus.notificationServer("actions,body-markup");
        BusNotifier notifier = notifier();
        BlockingQueue<String> answered = new LinkedBlockingQueue<>();
        notifier.show(RING, action -> answered.add("ring " + action));
        String ring = server.next("Notify").get("id");
        Notice snoozed = new Notice("snooze:4", "Snoozed", "until 07:40", List.of(new Notice.Action("cancel", "Dismiss")),
                false, false);
        notifier.show(snoozed, action -> answered.add("snooze " + action));
        String snooze = server.next("Notify").get("id");

        server.send("invoke " + ring + " nothing-it-offers", "invoked");
        server.send("invoke " + ring + " snooze5", "invoked");
        // A resident notice stays on screen: a second choice on it is not a second answer.
        server.send("invoke " + ring + " dismiss", "invoked");
        server.send("invoke " + snooze + " cancel", "invoked");

        assertEquals("ring snooze5", answered.poll(20, TimeUnit.SECONDS));
        // The answers come in order on one thread: once the later notice's has come, the ring's second has been passed over.
        assertEquals("snooze cancel", answered.poll(20, TimeUnit.SECONDS));
        assertEquals(null, answered.poll());
    }

    @Test
    public void theSameKeyReplacesAndWithdrawCloses() throws Exception {
        server = FakeOnBus.notificationServer("actions,body-markup");
        BusNotifier notifier = notifier();
        BlockingQueue<String> answered = new LinkedBlockingQueue<>();
        notifier.show(RING, action -> answered.add("first " + action));
        String first = server.next("Notify").get("id");
        notifier.show(RING, action -> answered.add("second " + action));
        FakeOnBus.Line again = server.next("Notify");
        assertEquals(first, again.get("replaces"));

        notifier.withdraw(RING.key());
        assertEquals(first, server.next("CloseNotification").get("id"));
        // Withdrawn: a choice that still reaches us is nobody's, and the key starts afresh.
        server.send("invoke " + first + " dismiss", "invoked");
        notifier.show(RING, action -> answered.add("third " + action));
        FakeOnBus.Line fresh = server.next("Notify");
        assertEquals("0", fresh.get("replaces"));
        server.send("invoke " + fresh.get("id") + " dismiss", "invoked");
        assertEquals("third dismiss", answered.poll(20, TimeUnit.SECONDS));
        assertEquals(null, answered.poll());
    }

    // A ring's notice turns into its snooze's: the server's notice is replaced in place, answers go
    // to the new one only, and the ring's key has nothing left to withdraw.
    @Test
    public void aNoticeTakesTheServersNoticeOfAnotherKeyInPlace() throws Exception {
        server = FakeOnBus.notificationServer("actions,body-markup");
        BusNotifier notifier = notifier();
        BlockingQueue<String> answered = new LinkedBlockingQueue<>();
        notifier.show(RING, action -> answered.add("ring " + action));
        String ring = server.next("Notify").get("id");
        Notice snooze = new Notice("snooze:3", "07:30", "snoozed until 07:35",
                List.of(new Notice.Action("dismiss", "Dismiss")), false, false);
        notifier.replace(RING.key(), snooze, action -> answered.add("snooze " + action));
        FakeOnBus.Line sent = server.next("Notify");
        assertEquals(ring, sent.get("replaces"));
        assertEquals("snoozed until 07:35", sent.get("shown"));

        notifier.withdraw(RING.key());
        server.send("invoke " + ring + " dismiss", "invoked");
        assertEquals("snooze dismiss", answered.poll(20, TimeUnit.SECONDS));
        notifier.withdraw(snooze.key());
        assertEquals("only the snooze's key closes it", ring, server.next("CloseNotification").get("id"));

        // Nothing shown under the former key: shown as a notice of its own.
        notifier.replace(RING.key(), snooze, action -> { });
        assertEquals("0", server.next("Notify").get("replaces"));
        assertEquals(null, answered.poll());
    }

    @Test
    public void aNoticeTheServerClosedIsNotReplacedButShownAnew() throws Exception {
        server = FakeOnBus.notificationServer("actions");
        BusNotifier notifier = notifier();
        notifier.show(RING, action -> { });
        String first = server.next("Notify").get("id");
        // The person dismissed it.
        server.send("close " + first + " 2", "closed");
        // The close is read on the answers' thread: show a notice whose answer proves it has been read.
        BlockingQueue<String> answered = new LinkedBlockingQueue<>();
        Notice probe = new Notice("probe", "p", "", List.of(new Notice.Action("ok", "OK")), false, false);
        notifier.show(probe, answered::add);
        server.send("invoke " + server.next("Notify").get("id") + " ok", "invoked");
        assertEquals("ok", answered.poll(20, TimeUnit.SECONDS));

        notifier.show(RING, action -> { });
        assertEquals("0", server.next("Notify").get("replaces"));
    }

    @Test
    public void withoutABusOrAServerNoticesFallBackAndSaySoOnce() throws Exception {
        Object[][] cases = {
            // what the notices meet, whether a hung server runs
            {"no session bus", (Supplier<Optional<SessionBus>>) Optional::empty, false},
            {"a bus with no server", (Supplier<Optional<SessionBus>>) () -> Optional.of(bus), false},
            {"a server that does not answer", (Supplier<Optional<SessionBus>>) () -> Optional.of(bus), true},
        };
        for (Object[] c : cases) {
            if ((Boolean) c[2]) {
                server = FakeOnBus.notificationServer("actions");
                server.send("stall", "stall");
            }
            synchronized (fellBack) {
                fellBack.clear();
            }
            log.reset();
            @SuppressWarnings("unchecked")
            BusNotifier notifier = new BusNotifier((Supplier<Optional<SessionBus>>) c[1], fallback);
            Consumer<String> never = action -> {
                throw new AssertionError("no answer without a server");
            };
            notifier.show(RING, never);
            notifier.notify("Zarvid", "No sound device");
            notifier.withdraw(RING.key());
            notifier.drain();
            synchronized (fellBack) {
                assertEquals(c[0].toString(), List.of("07:30|" + MEMO, "Zarvid|No sound device"), fellBack);
            }
            String said = log.toString(StandardCharsets.UTF_8);
            assertEquals(c[0] + ": " + said, 1, said.split("notify-send", -1).length - 1);
        }
    }

    @Test
    public void anUnreachableAddressIsNoBus() {
        try {
            SessionBus.open("unix:path=/nonexistent/zarvid-test-bus").close();
        } catch (IOException e) {
            assertTrue(e.getMessage(), !e.getMessage().isEmpty());
            return;
        }
        throw new AssertionError("a bus opened where there is none");
    }
}
