package com.brellix.zarvid.desktop.media;

import javax.sound.sampled.LineUnavailableException;
import javax.sound.sampled.TargetDataLine;

/** Opens the capture line a recording reads from. */
public interface LineSource {
    /**
     * An open line, not yet started. LineUnavailableException: the device is
     * busy; IllegalArgumentException: there is no capture device at all.
     */
    TargetDataLine open() throws LineUnavailableException;
}
