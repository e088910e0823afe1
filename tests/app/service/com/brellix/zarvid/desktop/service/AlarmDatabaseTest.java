package com.brellix.zarvid.desktop.service;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertTrue;

import java.io.ByteArrayOutputStream;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.sql.Connection;
import java.sql.DriverManager;
import java.sql.Statement;
import java.util.List;

import com.brellix.zarvid.desktop.AppLog;

import org.junit.After;
import org.junit.Before;
import org.junit.Test;

/** What the service reads from a database it did not write: nothing is cut to 32 bits into another value. */
public class AlarmDatabaseTest {
    private ServiceFixture f;
    private final ByteArrayOutputStream log = new ByteArrayOutputStream();

    @Before
    public void setUp() throws Exception {
        f = new ServiceFixture();
        AppLog.redirect(new PrintStream(log, true, StandardCharsets.UTF_8));
    }

    @After
    public void tearDown() throws Exception {
        AppLog.redirect(null);
        f.close();
    }

    private void insertWithRowid(long rowid, String memo, String onoff) throws Exception {
        try (Connection c = DriverManager.getConnection("jdbc:sqlite:" + f.database);
                Statement s = c.createStatement()) {
            s.execute("insert into zarvid (rowid, memo, fileName, filePath, altimer, weekOn, year, month, day, hour24,"
                    + " minute, second, ampm, hour12, sun, mon, tue, wed, thu, fri, sat, onoff, offDay, offHour,"
                    + " offMinute, offSecond) values (" + rowid + ", '" + memo + "', 'normal.ogg', 'mp3/normal.ogg',"
                    + " 1, 0, 2014, 3, 99, 7, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, " + onoff + ", 0, 0, 0, 0)");
        }
    }

    @Test
    public void aRowidOutside32BitsIsRefusedAndLoggedNeverCut() throws Exception {
        // 2^32 + 3 cut to 32 bits is 3, the rowid of another entry.
        insertWithRowid(3, "three", "1");
        insertWithRowid((1L << 32) + 3, "far", "1");
        insertWithRowid(1L << 31, "just beyond", "1");
        insertWithRowid(Integer.MAX_VALUE, "largest", "1");
        List<AlarmEntry> entries = new AlarmDatabase(f.database).readAll();
        assertEquals(List.of(3, Integer.MAX_VALUE), entries.stream().map(AlarmEntry::rowid).toList());
        assertEquals("three", new AlarmDatabase(f.database).read(3).orElseThrow().memo());
        String lines = log.toString(StandardCharsets.UTF_8);
        assertTrue(lines, lines.contains("refusing the alarm record with rowid 4294967299"));
        assertTrue(lines, lines.contains("refusing the alarm record with rowid 2147483648"));
    }

    // A number cut to 32 bits could read as "on" (2^32 + 1 is 1): it reads as NULL does, 0.
    @Test
    public void aNumberOutside32BitsReadsAsZero() throws Exception {
        insertWithRowid(5, "big switch", String.valueOf((1L << 32) + 1));
        AlarmEntry entry = new AlarmDatabase(f.database).read(5).orElseThrow();
        assertEquals(0, entry.onoff());
    }
}
