package com.brellix.zarvid.desktop.media;

import java.util.Arrays;
import java.util.concurrent.CountDownLatch;
import javax.sound.sampled.AudioFormat;
import javax.sound.sampled.Control;
import javax.sound.sampled.Line;
import javax.sound.sampled.LineListener;
import javax.sound.sampled.TargetDataLine;

/**
 * A capture line that gives chunks of a constant sample; after `free` chunks
 * each read waits until the line is stopped or closed, as a real microphone
 * waits for sound.
 */
final class FakeLine implements TargetDataLine {
    static final AudioFormat FORMAT = new AudioFormat(8000f, 16, 1, true, false);

    private final int free;
    private final CountDownLatch given;
    private int reads;
    private boolean open = true;
    private boolean active;

    /** `free` chunks without waiting; `given` counts them down. */
    FakeLine(int free) {
        this.free = free;
        this.given = new CountDownLatch(free);
    }

    void awaitGiven() throws InterruptedException {
        given.await();
    }

    @Override
    public synchronized int read(byte[] b, int off, int len) {
        while (reads >= free && open && active) {
            try {
                wait();
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
                return 0;
            }
        }
        if (!open || !active) {
            return 0;
        }
        ++reads;
        Arrays.fill(b, off, off + len, (byte) 1);
        given.countDown();
        return len;
    }

    @Override
    public synchronized void start() {
        active = true;
    }

    @Override
    public synchronized void stop() {
        active = false;
        notifyAll();
    }

    @Override
    public synchronized void close() {
        open = false;
        active = false;
        notifyAll();
    }

    @Override
    public synchronized boolean isOpen() {
        return open;
    }

    @Override
    public synchronized boolean isActive() {
        return active;
    }

    @Override
    public synchronized boolean isRunning() {
        return active;
    }

    @Override
    public AudioFormat getFormat() {
        return FORMAT;
    }

    @Override
    public void open(AudioFormat format, int bufferSize) {
    }

    @Override
    public void open(AudioFormat format) {
    }

    @Override
    public void open() {
    }

    @Override
    public void drain() {
    }

    @Override
    public void flush() {
    }

    @Override
    public int getBufferSize() {
        return 4096;
    }

    @Override
    public int available() {
        return 0;
    }

    @Override
    public int getFramePosition() {
        return 0;
    }

    @Override
    public long getLongFramePosition() {
        return 0;
    }

    @Override
    public long getMicrosecondPosition() {
        return 0;
    }

    @Override
    public float getLevel() {
        return 0;
    }

    @Override
    public Line.Info getLineInfo() {
        return new Line.Info(TargetDataLine.class);
    }

    @Override
    public Control[] getControls() {
        return new Control[0];
    }

    @Override
    public boolean isControlSupported(Control.Type control) {
        return false;
    }

    @Override
    public Control getControl(Control.Type control) {
        throw new IllegalArgumentException("no controls");
    }

    @Override
    public void addLineListener(LineListener listener) {
    }

    @Override
    public void removeLineListener(LineListener listener) {
    }
}
