package com.brellix.zarvid.desktop.service;

import static org.junit.Assert.assertEquals;

import com.brellix.zarvid.desktop.DesktopNotifier;
import com.brellix.zarvid.desktop.WindowState;

import java.time.Instant;
import java.util.ArrayList;
import java.util.List;

import org.junit.Test;

/** The small desktop pieces around the policy: notification arguments, the autostart entry, the wait. */
public class DesktopPiecesTest {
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
