package com.brellix.zarvid.desktop;

/**
 * The desktop window as the Java part sees it: whether it is shown, and the
 * hand-over with the desktop program's main thread, which waits here without a
 * window, frames or CPU while the window is closed. The service asks for the
 * window (a ring, a second start) or for the end (quit) from any thread.
 */
public final class DesktopWindow {
    /** What the waiting main thread is to do next. */
    public static final int QUIT = 0;
    public static final int SHOW = 1;

    private static boolean shown;
    private static boolean showWanted;
    private static boolean quitWanted;

    private DesktopWindow() {
    }

    /** True while the window is on the screen (opened and not closed; minimised counts as shown). */
    public static synchronized boolean isShown() {
        return shown;
    }

    /** The desktop program: the window was opened or closed. */
    public static synchronized void setShown(boolean value) {
        shown = value;
        if (value) {
            showWanted = false;
        }
    }

    /** Any thread: open the window when it is closed (a shown window is brought forward by the caller). */
    public static synchronized void requestShow() {
        showWanted = true;
        DesktopWindow.class.notifyAll();
    }

    /**
     * Any thread: the window is wanted on the screen, whether it is open now or
     * closed (or about to close): an open one comes to the front on the GL
     * thread, a closed one is opened by the waiting main thread. The wish holds
     * until one of the two has happened, so it is not lost to a window that
     * closes in between.
     */
    public static void requestFront() {
        boolean open;
        synchronized (DesktopWindow.class) {
            showWanted = true;
            DesktopWindow.class.notifyAll();
            open = shown;
        }
        if (open) {
            com.brellix.engine.EngineRenderer.queueEvent(DesktopWindow::bringToFront);
        }
    }

    /** Any thread: the process is to end once the window is closed. */
    public static synchronized void requestQuit() {
        quitWanted = true;
        DesktopWindow.class.notifyAll();
    }

    public static synchronized boolean quitRequested() {
        return quitWanted;
    }

    /**
     * The desktop program's main thread, while the window is closed: blocks until
     * the window is wanted again or the process is to end. A quit wins over a show.
     */
    public static int awaitRequest() {
        synchronized (DesktopWindow.class) {
            while (!showWanted && !quitWanted) {
                try {
                    DesktopWindow.class.wait();
                } catch (InterruptedException e) {
                    Thread.currentThread().interrupt();
                    return QUIT;
                }
            }
            if (quitWanted) {
                return QUIT;
            }
            showWanted = false;
            return SHOW;
        }
    }

    /**
     * GL thread: a shown (perhaps minimised) window comes to the front and the
     * foreground hook runs, which opens the ringing screen when an entry rings.
     */
    public static void bringToFront() {
        synchronized (DesktopWindow.class) {
            // Closed meanwhile: the main thread opens it, the wish still stands. Or the
            // wish was met already by opening the window again: nothing is left to do.
            if (!shown || !showWanted) {
                return;
            }
            showWanted = false;
        }
        try {
            nativeBringToFront();
        } catch (UnsatisfiedLinkError e) {
            System.err.println("zarvid: no desktop window to bring to the front");
        }
    }

    /** GL thread: the ringing screen is up; raise the window and keep the screen from blanking. */
    public static void raiseForRinging() {
        try {
            nativeRaise();
        } catch (UnsatisfiedLinkError e) {
            System.err.println("zarvid: no desktop window to raise");
        }
    }

    /** Tests: back to a closed window with nothing asked for. */
    public static synchronized void reset() {
        shown = false;
        showWanted = false;
        quitWanted = false;
    }

    // Registered by the desktop program, which owns the window.
    private static native void nativeBringToFront();

    private static native void nativeRaise();
}
