package com.brellix.zarvid.desktop.media;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertFalse;
import static org.junit.Assert.assertTrue;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import org.junit.Rule;
import org.junit.Test;
import org.junit.rules.TemporaryFolder;

/** The gentle start's choice: off by default, kept across runs, and damage reads as off. */
public class RingSettingsTest {
    @Rule
    public TemporaryFolder temporary = new TemporaryFolder();

    @Test
    public void offUntilChosenThenKeptForTheNextRun() throws Exception {
        Path folder = temporary.getRoot().toPath().resolve("java");
        RingSettings settings = new RingSettings(folder);
        assertFalse(settings.gentleStart());
        assertEquals(0, settings.fadeSeconds());

        settings.setGentleStart(true);
        assertEquals(RingSettings.FADE_SECONDS, settings.fadeSeconds());
        assertEquals(RingSettings.FADE_SECONDS, new RingSettings(folder).fadeSeconds());

        settings.setGentleStart(false);
        assertEquals(0, new RingSettings(folder).fadeSeconds());
        assertFalse(Files.exists(folder.resolve(RingSettings.FILE + ".new")));
    }

    @Test
    public void aDamagedOrOversizedFileReadsAsOff() throws Exception {
        Path folder = temporary.newFolder("java").toPath();
        Path file = folder.resolve(RingSettings.FILE);
        String[] contents = {
            "gentleStart=yes\n", // not a choice this program wrote
            "gentleStart=\\u12\n", // a broken escape
            "gentleStart=true\n#" + "x".repeat(5000) + "\n", // far larger than any settings file
        };
        for (String content : contents) {
            Files.write(file, content.getBytes(StandardCharsets.ISO_8859_1));
            assertFalse(content.substring(0, 16), new RingSettings(folder).gentleStart());
        }
        // Choosing again mends the file.
        new RingSettings(folder).setGentleStart(true);
        assertTrue(new RingSettings(folder).gentleStart());
    }
}
