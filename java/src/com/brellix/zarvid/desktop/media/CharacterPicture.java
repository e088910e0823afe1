package com.brellix.zarvid.desktop.media;

import com.brellix.zarvid.desktop.AppLog;

import java.awt.Graphics2D;
import java.awt.RenderingHints;
import java.awt.image.BufferedImage;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.Iterator;
import java.util.Locale;
import java.util.UUID;
import javax.imageio.ImageIO;
import javax.imageio.ImageReader;
import javax.imageio.stream.ImageInputStream;

/**
 * Takes a picture the person chose as the character: a PNG or JPEG file of at
 * most {@link #MOST_BYTES}, scaled down to fit {@link #MOST_SIDE} pixels and
 * saved as PNG into the character folder under a generated name. The core is
 * given the name without ".png", as it stores and loads it.
 */
public final class CharacterPicture {
    public static final long MOST_BYTES = 5L * 1024 * 1024;
    public static final int MOST_SIDE = 512;
    // Decoding a larger picture would take more memory than any character needs.
    private static final long MOST_PIXELS = 40_000_000L;
    private static final System.Logger LOG = AppLog.get("media");

    private CharacterPicture() {
    }

    /** Returns the stored name, or null after a toast saying why the file was refused. */
    public static String take(Path picture, Path folder, Reports reports) {
        String[] refusal;
        try {
            if (!Files.isRegularFile(picture)) {
                refusal = MediaTexts.NOT_A_PICTURE;
            } else if (Files.size(picture) > MOST_BYTES) {
                refusal = MediaTexts.PICTURE_TOO_LARGE;
            } else {
                BufferedImage image = read(picture);
                if (image == null) {
                    refusal = MediaTexts.NOT_A_PICTURE;
                } else {
                    String name = save(scaled(image), folder);
                    reports.character(name);
                    return name;
                }
            }
        } catch (IOException | RuntimeException e) {
            LOG.log(System.Logger.Level.WARNING, "cannot take the picture " + picture, e);
            refusal = MediaTexts.PICTURE_NOT_SAVED;
        }
        reports.toast(MediaTexts.text(refusal));
        return null;
    }

    // By what the file holds, not by its name: only a PNG or JPEG reader may take it.
    private static BufferedImage read(Path picture) throws IOException {
        try (ImageInputStream in = ImageIO.createImageInputStream(picture.toFile())) {
            if (in == null) {
                return null;
            }
            Iterator<ImageReader> readers = ImageIO.getImageReaders(in);
            while (readers.hasNext()) {
                ImageReader reader = readers.next();
                String format = reader.getFormatName().toLowerCase(Locale.ROOT);
                if (!format.equals("png") && !format.equals("jpeg")) {
                    continue;
                }
                try {
                    reader.setInput(in, true, true);
                    if ((long) reader.getWidth(0) * reader.getHeight(0) > MOST_PIXELS) {
                        return null;
                    }
                    return reader.read(0);
                } catch (IOException | RuntimeException e) {
                    return null;
                } finally {
                    reader.dispose();
                }
            }
            return null;
        }
    }

    static BufferedImage scaled(BufferedImage image) {
        int width = image.getWidth();
        int height = image.getHeight();
        double factor = Math.min(1.0, (double) MOST_SIDE / Math.max(width, height));
        int newWidth = Math.max(1, (int) Math.round(width * factor));
        int newHeight = Math.max(1, (int) Math.round(height * factor));
        BufferedImage out = new BufferedImage(newWidth, newHeight, BufferedImage.TYPE_INT_ARGB);
        Graphics2D g = out.createGraphics();
        try {
            g.setRenderingHint(RenderingHints.KEY_INTERPOLATION, RenderingHints.VALUE_INTERPOLATION_BICUBIC);
            g.setRenderingHint(RenderingHints.KEY_RENDERING, RenderingHints.VALUE_RENDER_QUALITY);
            g.drawImage(image, 0, 0, newWidth, newHeight, null);
        } finally {
            g.dispose();
        }
        return out;
    }

    private static String save(BufferedImage image, Path folder) throws IOException {
        Files.createDirectories(folder);
        String name = "character_" + UUID.randomUUID().toString().replace("-", "");
        Path temporary = folder.resolve("." + name + ".png.part");
        try {
            if (!ImageIO.write(image, "png", temporary.toFile())) {
                throw new IOException("no PNG writer");
            }
            Files.move(temporary, folder.resolve(name + ".png"), StandardCopyOption.ATOMIC_MOVE);
        } finally {
            Files.deleteIfExists(temporary);
        }
        return name;
    }
}
