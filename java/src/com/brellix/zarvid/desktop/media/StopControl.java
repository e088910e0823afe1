package com.brellix.zarvid.desktop.media;

/**
 * What the person stops a recording with while the editor's own controls are
 * locked. The recorder opens it when recording starts and closes it at the end.
 */
public interface StopControl {
    /** onStop may be called from any thread, and more than once. */
    void open(Runnable onStop);

    void close();

    /** No control: the recording ends through the next call, the limit or a failure. */
    StopControl NONE = new StopControl() {
        @Override
        public void open(Runnable onStop) {
        }

        @Override
        public void close() {
        }
    };
}
