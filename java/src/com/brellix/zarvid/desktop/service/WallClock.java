package com.brellix.zarvid.desktop.service;

import java.time.Instant;
import java.time.ZoneId;

/** Where the service reads the time: the real clock and zone, or a pinned pair in tests. */
public interface WallClock {
    Instant now();

    /** The zone as it is now, not as it was at start: a changed zone moves every alarm's instant. */
    ZoneId zone();
}
