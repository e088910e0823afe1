package com.brellix.zarvid.desktop.service;

import com.brellix.engine.EngineRenderer;
import com.brellix.zarvid.ZarvidHost;
import com.brellix.zarvid.desktop.DesktopHost;
import com.brellix.zarvid.zarvid;

import java.nio.charset.StandardCharsets;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.TimeoutException;

/**
 * A calendar import that a later start of the program hands to the running
 * instance ("import" and the file's path, its bytes in hexadecimal): nothing
 * writes the database beside the instance. The import runs on the GL thread
 * like every call into the core, so its list and the alarm service's arming
 * follow at once.
 */
final class CalendarImport {
    /** How long a client waits for the import; the core's own checks bound it far below this. */
    static final long WAIT_SECONDS = 60;

    private CalendarImport() {
    }

    /**
     * Registered by the desktop program (shell/desktop/RunningImport.cpp): imports the file at
     * {@code path} (its bytes) and answers in UTF-8 "ok" or "error", a line end, then the report.
     */
    static native byte[] importFile(byte[] path);

    /** The reply to "import HEX". */
    static InstanceServer.Reply handle(String hexPath) {
        byte[] path = fromHex(hexPath.trim());
        if (path == null || path.length == 0) {
            return new InstanceServer.Reply(false, "import wants the file's path in hexadecimal");
        }
        CompletableFuture<byte[]> answer = new CompletableFuture<>();
        EngineRenderer.queueEvent(() -> {
            try {
                answer.complete(importFile(path));
            } catch (RuntimeException | Error e) {
                answer.completeExceptionally(e);
            }
        });
        // With the window closed no frame runs the queue: the waiting main thread is to run it.
        ZarvidHost host = zarvid.installedHost();
        if (host instanceof DesktopHost) {
            ((DesktopHost) host).window().requestRun();
        }
        try {
            String text = new String(answer.get(WAIT_SECONDS, TimeUnit.SECONDS), StandardCharsets.UTF_8);
            int end = text.indexOf('\n');
            boolean ok = end > 0 && text.substring(0, end).equals("ok");
            return new InstanceServer.Reply(ok, end < 0 ? text : text.substring(end + 1));
        } catch (TimeoutException e) {
            return new InstanceServer.Reply(false, "the running instance gave no answer within " + WAIT_SECONDS
                    + " s; its list shows what it imported");
        } catch (ExecutionException e) {
            return new InstanceServer.Reply(false, "the running instance cannot import: " + e.getCause());
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            return new InstanceServer.Reply(false, "the running instance is ending");
        }
    }

    /** The bytes of an even number of hexadecimal digits; null for anything else. */
    static byte[] fromHex(String hex) {
        if (hex.length() % 2 != 0) {
            return null;
        }
        byte[] bytes = new byte[hex.length() / 2];
        for (int i = 0; i < bytes.length; ++i) {
            int high = Character.digit(hex.charAt(2 * i), 16);
            int low = Character.digit(hex.charAt(2 * i + 1), 16);
            if (high < 0 || low < 0) {
                return null;
            }
            bytes[i] = (byte) (high * 16 + low);
        }
        return bytes;
    }
}
