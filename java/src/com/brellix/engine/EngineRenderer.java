package com.brellix.engine;

import java.util.concurrent.ConcurrentLinkedQueue;

/**
 * The engine shell's renderer: reports the GL surface to the native library and
 * carries every call into the library over to the GL thread, which runs them
 * between frames. Native code is not thread-safe; nothing else may call it.
 */
public final class EngineRenderer {
    private static final ConcurrentLinkedQueue<Runnable> queue = new ConcurrentLinkedQueue<>();

    /** On the GL thread, each time the surface is created (size in pixels). */
    public void onSurfaceCreated(int width, int height) {
        nativeInit(width, height);
    }

    /** From any thread: runs on the GL thread before its next frame. */
    public static void queueEvent(Runnable event) {
        if (event != null) {
            queue.add(event);
            // The GL thread sleeps while nothing changes and reads the queue only when told.
            try {
                nativeEventPosted();
            } catch (UnsatisfiedLinkError e) {
                // No library yet: its first frame reads the queue anyway.
            }
        }
    }

    /** On the GL thread, before a frame once told of a post. One failing event does not keep the others from running. */
    public static void runQueuedEvents() {
        Runnable event;
        while ((event = queue.poll()) != null) {
            try {
                event.run();
            } catch (RuntimeException | Error e) {
                e.printStackTrace();
            }
        }
    }

    /** How many events wait for the GL thread. */
    public static int queuedEventCount() {
        return queue.size();
    }

    private native void nativeInit(int width, int height);

    private static native void nativeEventPosted();
}
