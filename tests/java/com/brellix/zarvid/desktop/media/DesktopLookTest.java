package com.brellix.zarvid.desktop.media;

import static org.junit.Assert.assertEquals;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import javax.swing.UIManager;
import org.junit.Rule;
import org.junit.Test;
import org.junit.rules.TemporaryFolder;

/** The look the Java part's windows take, and the folder the picture chooser opens in. */
public class DesktopLookTest {
    @Rule
    public TemporaryFolder temporary = new TemporaryFolder();

    @Test
    public void aGtkDesktopGetsTheGtkLookAndEveryOtherTheSystemsOwn() {
        String metal = UIManager.getCrossPlatformLookAndFeelClassName();
        String other = "some.desktop.Look";
        Object[][] cases = {
            {metal, "XFCE", DesktopLook.GTK},
            {metal, "ubuntu:GNOME", DesktopLook.GTK},
            {metal, "X-Cinnamon", DesktopLook.GTK},
            {metal, "KDE", metal},
            {metal, "", metal},
            {metal, null, metal},
            // The JVM found the desktop's look itself: it is kept.
            {other, "XFCE", other},
        };
        for (Object[] c : cases) {
            assertEquals(String.valueOf(c[1]), c[2], DesktopLook.choose((String) c[0], (String) c[1]));
        }
    }

    @Test
    public void theChooserOpensInThePicturesFolderOnceThereIsOne() throws Exception {
        Path home = temporary.getRoot().toPath();
        Path pictures = home.resolve("Bilder");
        CommandRunner desktop = command -> command.equals(List.of("xdg-user-dir", "PICTURES")) ? pictures + "\n" : null;
        CommandRunner unset = command -> home + "\n"; // xdg-user-dir's answer for a folder not set up
        CommandRunner missing = command -> null;

        assertEquals(pictures, UserFolder.locate(desktop, home, "PICTURES", "Pictures"));
        assertEquals(home.resolve("Pictures"), UserFolder.locate(unset, home, "PICTURES", "Pictures"));
        assertEquals(home.resolve("Pictures"), UserFolder.locate(missing, home, "PICTURES", "Pictures"));

        assertEquals(UserFolder.home().toFile(), CharacterChooser.startFolder(pictures));
        Files.createDirectories(pictures);
        assertEquals(pictures.toFile(), CharacterChooser.startFolder(pictures));
    }
}
