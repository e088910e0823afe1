package com.brellix.zarvid.desktop.media;

import java.nio.file.Path;
import javax.swing.JFileChooser;
import javax.swing.SwingUtilities;
import javax.swing.filechooser.FileNameExtensionFilter;

/** The file chooser for the character picture, opening in the pictures folder; cancelling does nothing. */
public final class CharacterChooser {
    private CharacterChooser() {
    }

    /**
     * Returns at once; the chooser runs on the window thread and the picture is taken there. The
     * caller has made sure there is a display (MediaCommands says so at once where there is none).
     */
    public static void choose(Path folder, Path pictures, Reports reports) {
        Runnable swing = () -> SwingUtilities.invokeLater(() -> {
            DesktopLook.use();
            JFileChooser chooser = new JFileChooser(startFolder(pictures));
            chooser.setFileFilter(new FileNameExtensionFilter("PNG, JPEG", "png", "jpg", "jpeg"));
            chooser.setAcceptAllFileFilterUsed(false);
            if (chooser.showOpenDialog(null) == JFileChooser.APPROVE_OPTION && chooser.getSelectedFile() != null) {
                CharacterPicture.take(chooser.getSelectedFile().toPath(), folder, reports);
            }
        });
        PortalChooser.choosePicture(java.nio.file.Files.isDirectory(pictures) ? pictures : null, picture -> CharacterPicture.take(picture, folder, reports), swing);
    }

    // The pictures folder until it is made; the home folder is the chooser's own start.
    static java.io.File startFolder(Path pictures) {
        return java.nio.file.Files.isDirectory(pictures) ? pictures.toFile() : UserFolder.home().toFile();
    }
}
