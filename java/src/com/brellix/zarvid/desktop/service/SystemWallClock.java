package com.brellix.zarvid.desktop.service;

import com.brellix.zarvid.desktop.AppLog;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.time.DateTimeException;
import java.time.Instant;
import java.time.LocalDateTime;
import java.time.ZoneId;

/**
 * The system clock (or a pinned start, below), and the system's zone read afresh on every call: the JVM
 * fixes its default zone at start, so a zone changed while the service runs
 * would otherwise go unnoticed. TZ wins (as for the core's C library), then
 * /etc/localtime's link into the zone database, then the JVM's default.
 */
public final class SystemWallClock implements WallClock {
    /** A local moment ("2026-03-02T07:30:00") the clock starts from instead of the system's. */
    public static final String START_PROPERTY = "zarvid.now";

    private static final Path LOCALTIME = Paths.get("/etc/localtime");

    private final Instant start;
    private final long startNanos = System.nanoTime();

    /**
     * The system clock; with "zarvid.now" set (the desktop program's --now), a
     * clock that starts at that local moment and runs on in real time, so that a
     * run with a pinned clock rings by the same calendar every time.
     */
    public SystemWallClock() {
        Instant pinned = null;
        String moment = System.getProperty(START_PROPERTY);
        if (moment != null && !moment.isEmpty()) {
            try {
                pinned = LocalDateTime.parse(moment).atZone(zone()).toInstant();
            } catch (DateTimeException e) {
                AppLog.get("service").log(System.Logger.Level.WARNING, "ignoring " + START_PROPERTY + "=" + moment, e);
            }
        }
        start = pinned;
    }

    @Override
    public Instant now() {
        if (start != null) {
            return start.plusNanos(System.nanoTime() - startNanos);
        }
        return Instant.now();
    }

    @Override
    public ZoneId zone() {
        String tz = System.getenv("TZ");
        if (tz != null && !tz.isEmpty()) {
            ZoneId zone = parse(tz.startsWith(":") ? tz.substring(1) : tz);
            if (zone != null) {
                return zone;
            }
        }
        try {
            if (Files.isSymbolicLink(LOCALTIME)) {
                String target = Files.readSymbolicLink(LOCALTIME).toString();
                int at = target.indexOf("zoneinfo/");
                if (at >= 0) {
                    ZoneId zone = parse(target.substring(at + "zoneinfo/".length()));
                    if (zone != null) {
                        return zone;
                    }
                }
            }
        } catch (IOException | SecurityException e) {
            // fall back to the JVM's zone
        }
        return ZoneId.systemDefault();
    }

    private static ZoneId parse(String name) {
        try {
            return ZoneId.of(name);
        } catch (DateTimeException e) {
            return null;
        }
    }
}
