package com.brellix.zarvid.desktop;

import static org.junit.Assert.assertEquals;

import com.brellix.zarvid.desktop.media.PortalChooser;

import java.io.IOException;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.Optional;
import java.util.concurrent.BlockingQueue;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.TimeUnit;

import org.junit.After;
import org.junit.Before;
import org.junit.Test;

/** The character picture chosen through a file chooser portal written for the test, on a private session bus. */
public class PortalChooserTest {
    private SessionBus bus;
    private FakeOnBus portal;
    private final BlockingQueue<String> happened = new LinkedBlockingQueue<>();

    @Before
    public void openTheBus() throws IOException {
        bus = SessionBus.open(FakeOnBus.address());
    }

    @After
    public void closeEverything() throws InterruptedException {
        if (portal != null) {
            portal.close();
        }
        bus.close();
    }

    private void choose(PortalChooser chooser, Path startFolder) {
        chooser.choose(startFolder, file -> happened.add("chosen " + file), () -> happened.add("own chooser"));
    }

    @Test
    public void theFileChosenInThePortalIsTakenAndCancellingTakesNothing() throws Exception {
        portal = FakeOnBus.portal();
        PortalChooser chooser = new PortalChooser(() -> Optional.of(bus), Runnable::run);
        choose(chooser, Paths.get("/home/jo/Pictures"));
        FakeOnBus.Line asked = portal.next("OpenFile");
        assertEquals("Choose a character picture", asked.get("title"));
        assertEquals("PNG, JPEG:0*.png,0*.jpg,0*.jpeg,0*.PNG,0*.JPG,0*.JPEG", asked.get("filters"));
        assertEquals("/home/jo/Pictures", asked.get("folder"));
        assertEquals("1", asked.get("modal"));
        // A path with a space and Hangul arrives percent-encoded, and is taken decoded.
        portal.send("choose file:///home/jo/My%20Pictures/%EA%B3%B0.png", "answered");
        assertEquals("chosen /home/jo/My Pictures/곰.png", happened.poll(20, TimeUnit.SECONDS));

        choose(chooser, null);
        assertEquals("", portal.next("OpenFile").get("folder"));
        portal.send("cancel", "answered");
        // Another choice afterwards shows that the cancel has been read and gave nothing.
        choose(chooser, null);
        portal.next("OpenFile");
        portal.send("choose file:///tmp/a.png", "answered");
        assertEquals("chosen /tmp/a.png", happened.poll(20, TimeUnit.SECONDS));
        assertEquals(null, happened.poll());
    }

    @Test
    public void withoutAPortalOrABusTheOwnChooserOpens() throws Exception {
        PortalChooser[] choosers = {
            new PortalChooser(() -> Optional.of(bus), Runnable::run),
            new PortalChooser(Optional::empty, Runnable::run),
        };
        for (PortalChooser chooser : choosers) {
            choose(chooser, null);
            assertEquals("own chooser", happened.poll(20, TimeUnit.SECONDS));
        }
        assertEquals(null, happened.poll());
    }
}
