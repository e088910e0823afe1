package com.brellix.zarvid.desktop.media;

import static org.junit.Assert.assertEquals;

import com.brellix.engine.EngineRenderer;
import com.brellix.zarvid.desktop.DesktopNotifier;
import com.brellix.zarvid.desktop.DesktopWindow;

import java.util.ArrayList;
import java.util.List;
import org.junit.After;
import org.junit.Before;
import org.junit.Test;

public class ToastsTest {
    private final List<String> notified = new ArrayList<>();

    @Before
    public void catchNotices() {
        DesktopNotifier.setSink((summary, body) -> notified.add(summary + "|" + body));
        EngineRenderer.runQueuedEvents();
    }

    @After
    public void release() {
        DesktopNotifier.setSink(null);
        DesktopWindow.reset();
        while (EngineRenderer.queuedEventCount() > 0) {
            EngineRenderer.runQueuedEvents();
        }
    }

    @Test
    public void whileTheWindowIsClosedToastsBecomeDesktopNotifications() {
        Toasts.show("Saved");
        Toasts.post("No microphone");
        assertEquals(List.of("Zarvid|Saved", "Zarvid|No microphone"), notified);
        assertEquals(0, EngineRenderer.queuedEventCount());
    }

    @Test
    public void whileItShowsAToastFromAWorkerWaitsForTheGlThread() {
        DesktopWindow.setShown(true);
        Toasts.post("No microphone");
        assertEquals(List.of(), notified);
        assertEquals(1, EngineRenderer.queuedEventCount());
    }
}
