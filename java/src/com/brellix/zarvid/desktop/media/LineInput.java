package com.brellix.zarvid.desktop.media;

import java.io.InputStream;
import javax.sound.sampled.TargetDataLine;

/**
 * A capture line as a stream that ends when the line is stopped or closed, or
 * when the limit of bytes has been read; reads whole frames only.
 */
final class LineInput extends InputStream {
    private final TargetDataLine line;
    private final int frameSize;
    private long left;
    private long read;
    private volatile boolean stopped;
    private boolean limitReached;

    LineInput(TargetDataLine line, long limitBytes) {
        this.line = line;
        this.frameSize = Math.max(1, line.getFormat().getFrameSize());
        this.left = limitBytes - limitBytes % frameSize;
    }

    void stop() {
        stopped = true;
    }

    /** The stream ended because the limit was reached. */
    boolean limitReached() {
        return limitReached;
    }

    long bytesRead() {
        return read;
    }

    @Override
    public int read() {
        throw new UnsupportedOperationException("frames are read whole");
    }

    @Override
    public int read(byte[] buffer, int offset, int length) {
        if (left <= 0) {
            limitReached = true;
            return -1;
        }
        if (stopped || !line.isOpen()) {
            return -1;
        }
        int want = (int) Math.min(length, left);
        want -= want % frameSize;
        if (want == 0) {
            want = frameSize;
        }
        int got = line.read(buffer, offset, want);
        if (got <= 0) {
            // A line that gives nothing more has been stopped or closed.
            return stopped || !line.isOpen() || !line.isActive() ? -1 : 0;
        }
        left -= got;
        read += got;
        return got;
    }
}
