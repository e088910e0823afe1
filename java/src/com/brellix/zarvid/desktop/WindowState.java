package com.brellix.zarvid.desktop;

import java.util.concurrent.Executor;
import java.util.concurrent.locks.Condition;
import java.util.concurrent.locks.ReentrantLock;

/**
 * The desktop window as the Java part sees it: whether it is shown, and the
 * hand-over with the desktop program's main thread, which waits here without a
 * window, frames or CPU while the window is closed. The service asks for the
 * window (a ring, a second start) or for the end (quit) from any thread.
 */
public final class WindowState {
    /** What the waiting main thread is to do next: RUN the GL thread's queue and wait again. */
    public enum Request { QUIT, SHOW, RUN }

    private final WindowActions actions;
    private final Executor glThread;
    private final ReentrantLock lock = new ReentrantLock();
    private final Condition wanted = lock.newCondition();
    private boolean shown;
    private boolean showWanted;
    private boolean quitWanted;
    private boolean runWanted;
    // The main thread took a wish for the window and is opening it (awaitRequest until setShown).
    private boolean opening;
    // The wish was taken back while the window was being opened: it closes once it is up.
    private boolean closeOnOpen;

    /** glThread: where the window's own actions run (the GL thread's queue). */
    public WindowState(WindowActions actions, Executor glThread) {
        this.actions = actions;
        this.glThread = glThread;
    }

    /** True while the window is on the screen (opened and not closed; minimised counts as shown). */
    public boolean isShown() {
        lock.lock();
        try {
            return shown;
        } finally {
            lock.unlock();
        }
    }

    /** The desktop program: the window was opened or closed. */
    public void setShown(boolean value) {
        lock.lock();
        try {
            shown = value;
            opening = false;
            if (value) {
                showWanted = false;
            } else {
                closeOnOpen = false;
            }
        } finally {
            lock.unlock();
        }
    }

    /** Any thread: open the window when it is closed (a shown window is brought forward by the caller). */
    public void requestShow() {
        lock.lock();
        try {
            showWanted = true;
            wanted.signalAll();
        } finally {
            lock.unlock();
        }
    }

    /**
     * Any thread: the window is wanted on the screen, whether it is open now or
     * closed (or about to close): an open one comes to the front on the GL
     * thread, a closed one is opened by the waiting main thread. The wish holds
     * until one of the two has happened, so it is not lost to a window that
     * closes in between.
     */
    public void requestFront() {
        boolean open;
        lock.lock();
        try {
            showWanted = true;
            wanted.signalAll();
            open = shown;
        } finally {
            lock.unlock();
        }
        if (open) {
            glThread.execute(this::bringToFront);
        }
    }

    /**
     * Any thread: the window is no longer wanted for what asked for it (a ring answered
     * elsewhere before its window came up). A closed window stays closed; one the main
     * thread is opening closes again once it is up ({@link #takeCloseOnOpen}). Returns
     * true when the window is shown now: closing it is then the caller's.
     */
    public boolean withdrawFront() {
        lock.lock();
        try {
            if (shown) {
                return true;
            }
            if (showWanted) {
                showWanted = false;
            } else if (opening) {
                closeOnOpen = true;
            }
            return false;
        } finally {
            lock.unlock();
        }
    }

    /** The desktop program, once the window is up: true when it is to close again at once (see withdrawFront). */
    public boolean takeCloseOnOpen() {
        lock.lock();
        try {
            boolean close = closeOnOpen;
            closeOnOpen = false;
            return close;
        } finally {
            lock.unlock();
        }
    }

    /** Any thread: the process is to end once the window is closed. */
    public void requestQuit() {
        lock.lock();
        try {
            quitWanted = true;
            wanted.signalAll();
        } finally {
            lock.unlock();
        }
    }

    /**
     * Any thread: what was queued for the GL thread (EngineRenderer.queueEvent) is to
     * run now, also while the window is closed and no frame runs.
     */
    public void requestRun() {
        lock.lock();
        try {
            runWanted = true;
            wanted.signalAll();
        } finally {
            lock.unlock();
        }
    }

    public boolean quitRequested() {
        lock.lock();
        try {
            return quitWanted;
        } finally {
            lock.unlock();
        }
    }

    /**
     * The desktop program's main thread, while the window is closed: blocks until
     * the window is wanted again, the process is to end or the queue is to run. A quit
     * wins over a show, and a show over a run (the window's frames run the queue).
     */
    public Request awaitRequest() throws InterruptedException {
        lock.lock();
        try {
            while (!showWanted && !quitWanted && !runWanted) {
                wanted.await();
            }
            if (quitWanted) {
                return Request.QUIT;
            }
            runWanted = false;
            if (!showWanted) {
                return Request.RUN;
            }
            showWanted = false;
            opening = true;
            return Request.SHOW;
        } finally {
            lock.unlock();
        }
    }

    /** GL thread: a shown window comes to the front, which opens the ringing screen when an entry rings. */
    public void bringToFront() {
        lock.lock();
        try {
            // Closed meanwhile: the main thread opens it, the wish still stands. Or the
            // wish was met already by opening the window again: nothing is left to do.
            if (!shown || !showWanted) {
                return;
            }
            showWanted = false;
        } finally {
            lock.unlock();
        }
        actions.bringToFront();
    }

    /** GL thread: the ringing screen is up. */
    public void raiseForRinging() {
        actions.raise();
    }
}
