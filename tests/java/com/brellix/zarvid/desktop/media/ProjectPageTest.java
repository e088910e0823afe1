package com.brellix.zarvid.desktop.media;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertTrue;

import com.brellix.zarvid.BuildInfo;

import java.util.List;
import org.junit.After;
import org.junit.Test;

public class ProjectPageTest {
    @After
    public void clear() {
        System.clearProperty("zarvid.projectPage");
    }

    @Test
    public void thePageIsOneArgumentAndOnlyAWebAddressReplacesIt() {
        String[][] cases = {
            {null, ProjectPage.URL},
            {"https://example.org/zarvid?a=1&b=2;ls", "https://example.org/zarvid?a=1&b=2;ls"},
            {"--help", ProjectPage.URL},
            {"file:///etc/passwd", ProjectPage.URL},
            {"/usr/bin/xterm", ProjectPage.URL},
        };
        for (String[] c : cases) {
            if (c[0] == null) {
                System.clearProperty("zarvid.projectPage");
            } else {
                System.setProperty("zarvid.projectPage", c[0]);
            }
            assertEquals(List.of("xdg-open", c[1]), ProjectPage.command());
        }
    }

    @Test
    public void theControlBoxNamesTheVersionAndTheLicences() {
        String text = ControlBox.text();
        assertTrue(text, text.startsWith("Zarvid " + BuildInfo.VERSION + "\n"));
        assertTrue(text, text.contains("SIL Open Font License 1.1"));
        assertTrue(text, text.contains("GPL 2 with the Classpath Exception"));
    }
}
