package com.brellix.zarvid.desktop;

import static org.junit.Assert.assertEquals;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Future;
import java.util.concurrent.TimeUnit;
import org.junit.Test;

/** The hand-over of the window between the service's threads, the GL thread and the waiting main thread. */
public class WindowStateTest {
    private final List<String> actions = new ArrayList<>();
    private final List<Runnable> glQueue = new ArrayList<>();
    private final WindowState window = new WindowState(new WindowActions() {
        @Override
        public void bringToFront() {
            actions.add("front");
        }

        @Override
        public void raise() {
            actions.add("raise");
        }
    }, glQueue::add);

    private void runGlQueue() {
        List<Runnable> queued = new ArrayList<>(glQueue);
        glQueue.clear();
        queued.forEach(Runnable::run);
    }

    @Test
    public void aRingWhileTheWindowShowsBringsItToTheFrontOnTheGlThread() {
        window.setShown(true);
        window.requestFront();
        assertEquals("not on the caller's thread", List.of(), actions);
        runGlQueue();
        assertEquals(List.of("front"), actions);
        runGlQueue();
        assertEquals("once", List.of("front"), actions);
    }

    @Test
    public void aWishForTheWindowOutlivesItsClosingAndOpensItAgain() throws Exception {
        window.setShown(true);
        window.requestFront();
        window.setShown(false);
        runGlQueue();
        assertEquals("a closed window is not brought forward", List.of(), actions);
        assertEquals(WindowState.Request.SHOW, window.awaitRequest());
        // Opened again: the wish is met, and a late bring-to-front does nothing.
        window.setShown(true);
        window.bringToFront();
        assertEquals(List.of(), actions);
    }

    @Test
    public void aRunWakesTheWaitingThreadOnceAndLeavesTheWindowClosed() throws Exception {
        window.requestRun();
        assertEquals(WindowState.Request.RUN, window.awaitRequest());
        assertEquals("the window stays closed", false, window.isShown());
        // Answered: the next wait is for the next wish.
        window.requestShow();
        assertEquals(WindowState.Request.SHOW, window.awaitRequest());
    }

    @Test
    public void aShowWinsOverARunAndAQuitOverBoth() throws Exception {
        window.requestRun();
        window.requestShow();
        assertEquals("the window's frames run the queue", WindowState.Request.SHOW, window.awaitRequest());
        window.requestShow();
        window.requestRun();
        window.requestQuit();
        assertEquals(WindowState.Request.QUIT, window.awaitRequest());
    }

    @Test
    public void aQuitWinsOverAShowAndWakesTheWaitingThread() throws Exception {
        ExecutorService main = DaemonThreads.single("test-main");
        try {
            Future<WindowState.Request> waiting = main.submit(window::awaitRequest);
            window.requestShow();
            assertEquals(WindowState.Request.SHOW, waiting.get(30, TimeUnit.SECONDS));
            window.requestShow();
            window.requestQuit();
            assertEquals(WindowState.Request.QUIT, main.submit(window::awaitRequest).get(30, TimeUnit.SECONDS));
            assertEquals("the quit stays", WindowState.Request.QUIT, window.awaitRequest());
        } finally {
            main.shutdownNow();
        }
    }
}
