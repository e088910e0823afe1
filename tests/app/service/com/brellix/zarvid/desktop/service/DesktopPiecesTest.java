package com.brellix.zarvid.desktop.service;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertThrows;

import com.brellix.zarvid.desktop.DaemonThreads;
import com.brellix.zarvid.desktop.DesktopNotifier;
import com.brellix.zarvid.desktop.Notice;
import com.brellix.zarvid.desktop.Notifier;
import com.brellix.zarvid.desktop.WindowActions;
import com.brellix.zarvid.desktop.WindowState;

import java.time.Instant;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Future;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.TimeoutException;
import java.util.function.Consumer;

import org.junit.Test;

/** The small desktop pieces around the policy: notification arguments, the autostart entry, the wait. */
public class DesktopPiecesTest {
    private static final WindowActions NO_ACTIONS = new WindowActions() {
        @Override
        public void bringToFront() {
        }

        @Override
        public void raise() {
        }
    };

    @Test
    public void aMemoGoesToNotifySendAsOneArgumentEvenWhenItLooksLikeAnOption() {
        assertEquals(List.of("notify-send", "--app-name=Zarvid", "--", "Missed alarm", "--help; rm -rf ~"),
                DesktopNotifier.command("Missed alarm", "--help; rm -rf ~"));
        assertEquals(List.of("notify-send", "--app-name=Zarvid", "--", "Zarvid"), DesktopNotifier.command("Zarvid", ""));
    }

    @Test
    public void aRingWhoseWindowCannotOpenIsToldOnTheDesktopAsOneThatMakesNoSound() {
        List<String> told = new ArrayList<>();
        DesktopOutlet outlet = new DesktopOutlet(new ServiceTexts(ServiceTexts.ENGLISH), null,
                new WindowState(null, Runnable::run), (summary, body) -> told.add(summary + " | " + body), () -> { },
                () -> { });
        outlet.ring(4, "Morning run is ringing");
        outlet.windowUnavailable();
        assertEquals(List.of("Zarvid | Morning run is ringing (no sound: the window could not open)"), told);
    }

    // A ring answered from its notice before its window came up: the window does not open on the
    // main screen. Taken back before the main thread woke, the wish is gone; taken back while the
    // window was being made, it closes once it is up; one already up is closed at once.
    @Test
    public void aRingAnsweredBeforeItsWindowIsUpLeavesTheWindowClosed() throws Exception {
        List<String> ends = new ArrayList<>();
        WindowState window = new WindowState(NO_ACTIONS, Runnable::run);
        DesktopOutlet outlet = new DesktopOutlet(new ServiceTexts(ServiceTexts.ENGLISH), null, window,
                (summary, body) -> { }, () -> ends.add("end"), () -> { });
        WindowLifecycle lifecycle = new WindowLifecycle(window, null, outlet);
        ExecutorService main = DaemonThreads.single("test-main");
        try {
            outlet.ring(4, "Morning run is ringing");
            outlet.stopRinging();
            Future<WindowState.Request> waiting = main.submit(window::awaitRequest);
            assertThrows("the main thread waits on", TimeoutException.class,
                    () -> waiting.get(500, TimeUnit.MILLISECONDS));
            window.requestQuit();
            assertEquals(WindowState.Request.QUIT, waiting.get(30, TimeUnit.SECONDS));
        } finally {
            main.shutdownNow();
        }
        assertEquals(List.of(), ends);

        window = new WindowState(NO_ACTIONS, Runnable::run);
        outlet = new DesktopOutlet(new ServiceTexts(ServiceTexts.ENGLISH), null, window, (summary, body) -> { },
                () -> ends.add("end"), () -> { });
        lifecycle = new WindowLifecycle(window, null, outlet);
        outlet.ring(4, "Morning run is ringing");
        assertEquals(WindowState.Request.SHOW, window.awaitRequest());
        outlet.stopRinging();
        assertEquals("nothing to close yet", List.of(), ends);
        lifecycle.opened();
        assertEquals("closed once up", List.of("end"), ends);
        window.setShown(false);

        // A later wish (a second start) opens the window and keeps it open; a ring answered then closes it.
        window.requestShow();
        assertEquals(WindowState.Request.SHOW, window.awaitRequest());
        lifecycle.opened();
        assertEquals(List.of("end"), ends);
        outlet.ring(4, "Morning run is ringing");
        outlet.stopRinging();
        assertEquals(List.of("end", "end"), ends);
    }

    // The notifier gets the notice whole, with the answer's way back; withdrawing goes by the key.
    @Test
    public void aNoticeGoesToTheNotifierWithItsAnswersAndIsWithdrawnByItsKey() {
        List<String> told = new ArrayList<>();
        List<Consumer<String>> answers = new ArrayList<>();
        Notifier notifier = new Notifier() {
            @Override
            public void notify(String summary, String body) {
                told.add("plain " + summary);
            }

            @Override
            public void show(Notice notice, Consumer<String> onAction) {
                told.add("show " + notice.key() + " " + notice.actions().size());
                answers.add(onAction);
            }

            @Override
            public void withdraw(String key) {
                told.add("withdraw " + key);
            }
        };
        List<String> chosen = new ArrayList<>();
        DesktopOutlet outlet = new DesktopOutlet(new ServiceTexts(ServiceTexts.ENGLISH), null,
                new WindowState(null, Runnable::run), notifier, () -> { }, () -> { });
        outlet.notice(new Notice("ring.4", "run", "07:00", List.of(new Notice.Action("dismiss", "Dismiss")), true,
                true), chosen::add);
        outlet.notice(Notice.plain("Zarvid", "told"), null);
        outlet.withdraw("ring.4");
        answers.get(0).accept("dismiss");
        answers.get(1).accept("anything");
        assertEquals(List.of("show ring.4 1", "show  0", "withdraw ring.4"), told);
        assertEquals(List.of("dismiss"), chosen);
    }

    @Test
    public void theAutostartEntryQuotesTheProgramAndStartsInTheBackground() {
        String entry = Autostart.entry("/opt/my apps/zarvid \"$1\"");
        assertEquals(true, entry.contains("\nExec=\"/opt/my apps/zarvid \\\\\"\\\\$1\\\\\"\" --background\n"));
    }

    @Test
    public void theWaitEndsAtTheDueInstantButNeverLaterThanANap() {
        Instant now = Instant.parse("2014-03-05T07:00:00Z");
        assertEquals(1001, AlarmScheduler.waitMillis(now, Instant.parse("2014-03-05T07:00:01Z")));
        assertEquals(15000, AlarmScheduler.waitMillis(now, Instant.parse("2014-03-06T07:00:00Z")));
        assertEquals("overdue: at once", 1, AlarmScheduler.waitMillis(now, Instant.parse("2014-03-05T06:00:00Z")));
        assertEquals("nothing armed: until poked", 0, AlarmScheduler.waitMillis(now, null));
    }
}
