package com.brellix.zarvid.desktop.service;

import static org.junit.Assert.assertArrayEquals;
import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertFalse;
import static org.junit.Assert.assertTrue;

import com.brellix.engine.EngineRenderer;

import java.nio.charset.StandardCharsets;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.TimeUnit;
import org.junit.Test;

/** The running instance's side of a later start's calendar import, as its socket hands it on. */
public class CalendarImportTest {
    @Test
    public void theFilesPathArrivesByteForByteFromItsHexadecimalDigits() {
        String[][] cases = {
            { "2f746d702f612e696373", "/tmp/a.ics" },
            { "2F746D70", "/tmp" },
            { "2f4361c3b320c3a92e696373", "/Caó é.ics" },
        };
        for (String[] given : cases) {
            assertArrayEquals(given[0], given[1].getBytes(StandardCharsets.UTF_8), CalendarImport.fromHex(given[0]));
        }
        for (String wrong : new String[] { "2f7", "2g", "zz", " 2f" }) {
            assertEquals(wrong, null, CalendarImport.fromHex(wrong));
        }
    }

    @Test
    public void aRequestWithoutAPathIsRefusedAndQueuesNothing() {
        int before = EngineRenderer.queuedEventCount();
        for (String wrong : new String[] { "", "  ", "xyz", "abc" }) {
            InstanceServer.Reply reply = CalendarImport.handle(wrong);
            assertFalse(wrong, reply.ok);
            assertTrue(reply.text, reply.text.contains("hexadecimal"));
        }
        assertEquals(before, EngineRenderer.queuedEventCount());
    }

    @Test
    public void withoutTheProgramsNativeTheReplySaysTheInstanceCannotImport() throws Exception {
        // The GL thread's part: run what the request queued, as a frame would.
        CompletableFuture<Void> gl = CompletableFuture.runAsync(() -> {
            long end = System.nanoTime() + TimeUnit.SECONDS.toNanos(30);
            while (EngineRenderer.queuedEventCount() == 0 && System.nanoTime() < end) {
                Thread.onSpinWait();
            }
            EngineRenderer.runQueuedEvents();
        });
        InstanceServer.Reply reply = CalendarImport.handle("2f746d702f612e696373");
        gl.get(30, TimeUnit.SECONDS);
        assertFalse(reply.ok);
        assertTrue(reply.text, reply.text.contains("cannot import") && reply.text.contains("UnsatisfiedLinkError"));
    }
}
