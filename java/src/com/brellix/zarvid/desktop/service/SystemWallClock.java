package com.brellix.zarvid.desktop.service;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.time.DateTimeException;
import java.time.Instant;
import java.time.ZoneId;

/**
 * The system clock, and the system's zone read afresh on every call: the JVM
 * fixes its default zone at start, so a zone changed while the service runs
 * would otherwise go unnoticed. TZ wins (as for the core's C library), then
 * /etc/localtime's link into the zone database, then the JVM's default.
 */
public final class SystemWallClock implements WallClock {
    private static final Path LOCALTIME = Paths.get("/etc/localtime");

    @Override
    public Instant now() {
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
