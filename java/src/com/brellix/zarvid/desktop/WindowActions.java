package com.brellix.zarvid.desktop;

/** What the desktop program does to its window when the Java part asks; on the GL thread. */
public interface WindowActions {
    /** A shown (perhaps minimised) window comes to the front and the foreground hook runs. */
    void bringToFront();

    /** The ringing screen is up: raise the window and keep the screen from blanking. */
    void raise();
}
