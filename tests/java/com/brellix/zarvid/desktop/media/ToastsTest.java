package com.brellix.zarvid.desktop.media;

import static org.junit.Assert.assertEquals;

import com.brellix.zarvid.desktop.WindowActions;
import com.brellix.zarvid.desktop.WindowState;

import java.util.ArrayList;
import java.util.List;
import org.junit.Test;

public class ToastsTest {
    private final List<String> notified = new ArrayList<>();
    private final List<String> overlaid = new ArrayList<>();
    private final List<Runnable> glQueue = new ArrayList<>();
    private final WindowState window = new WindowState(new WindowActions() {
        @Override
        public void bringToFront() {
        }

        @Override
        public void raise() {
        }
    }, glQueue::add);
    private final Toasts toasts = new Toasts(window, (summary, body) -> notified.add(summary + "|" + body),
            overlaid::add, glQueue::add);

    @Test
    public void whileTheWindowIsClosedToastsBecomeDesktopNotifications() {
        toasts.show("Saved");
        toasts.post("No microphone");
        assertEquals(List.of("Zarvid|Saved", "Zarvid|No microphone"), notified);
        assertEquals(0, glQueue.size());
        assertEquals(List.of(), overlaid);
    }

    @Test
    public void whileItShowsAToastFromAWorkerWaitsForTheGlThread() {
        window.setShown(true);
        toasts.post("No microphone");
        assertEquals(List.of(), notified);
        assertEquals(List.of(), overlaid);
        assertEquals(1, glQueue.size());
        glQueue.get(0).run();
        assertEquals(List.of("No microphone"), overlaid);
    }
}
