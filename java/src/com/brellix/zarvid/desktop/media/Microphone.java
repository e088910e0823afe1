package com.brellix.zarvid.desktop.media;

import javax.sound.sampled.AudioFormat;
import javax.sound.sampled.AudioSystem;
import javax.sound.sampled.LineUnavailableException;
import javax.sound.sampled.TargetDataLine;

/** The default microphone through Java Sound, in the first format it takes. */
public final class Microphone implements LineSource {
    // Mono 16-bit little-endian PCM: what a WAV holds and the core's mixer plays.
    private static final AudioFormat[] FORMATS = {
        new AudioFormat(44100f, 16, 1, true, false),
        new AudioFormat(48000f, 16, 1, true, false),
        new AudioFormat(44100f, 16, 2, true, false),
        new AudioFormat(22050f, 16, 1, true, false),
    };

    @Override
    public TargetDataLine open() throws LineUnavailableException {
        IllegalArgumentException none = null;
        LineUnavailableException busy = null;
        for (AudioFormat format : FORMATS) {
            try {
                TargetDataLine line = AudioSystem.getTargetDataLine(format);
                line.open(format);
                return line;
            } catch (IllegalArgumentException e) {
                none = e;
            } catch (LineUnavailableException e) {
                busy = e;
            }
        }
        if (busy != null) {
            throw busy;
        }
        throw none != null ? none : new IllegalArgumentException("no capture line");
    }
}
