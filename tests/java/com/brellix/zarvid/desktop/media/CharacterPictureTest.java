package com.brellix.zarvid.desktop.media;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertNull;
import static org.junit.Assert.assertTrue;

import java.awt.Color;
import java.awt.image.BufferedImage;
import java.io.IOException;
import java.io.RandomAccessFile;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.stream.Collectors;
import java.util.stream.Stream;
import javax.imageio.ImageIO;
import org.junit.Rule;
import org.junit.Test;
import org.junit.rules.TemporaryFolder;

public class CharacterPictureTest {
    @Rule
    public TemporaryFolder temporary = new TemporaryFolder();

    private final RecordedReports reports = new RecordedReports();

    private Path picture(String name, String format, int width, int height) throws IOException {
        BufferedImage image = new BufferedImage(width, height, BufferedImage.TYPE_INT_RGB);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                image.setRGB(x, y, x < width / 2 ? Color.RED.getRGB() : Color.BLUE.getRGB());
            }
        }
        Path file = temporary.getRoot().toPath().resolve(name);
        assertTrue(ImageIO.write(image, format, file.toFile()));
        return file;
    }

    private static List<String> files(Path folder) throws IOException {
        if (!Files.isDirectory(folder)) {
            return List.of();
        }
        try (Stream<Path> names = Files.list(folder)) {
            return names.map(p -> p.getFileName().toString()).sorted().collect(Collectors.toList());
        }
    }

    @Test
    public void aPictureIsScaledSavedAsPngAndItsNameReported() throws Exception {
        Object[][] cases = {
            // file, format, width, height, saved width, saved height
            {"wide.png", "png", 1024, 512, 512, 256},
            {"tall.jpg", "jpeg", 300, 900, 171, 512},
            {"small.jpeg", "jpeg", 100, 80, 100, 80}, // never enlarged
            {"named wrongly.gif", "png", 64, 64, 64, 64}, // what it holds counts, not its name
        };
        for (Object[] c : cases) {
            RecordedReports seen = new RecordedReports();
            Path folder = temporary.newFolder().toPath().resolve(".tovilo_alarm");
            String name = CharacterPicture.take(picture((String) c[0], (String) c[1], (Integer) c[2], (Integer) c[3]),
                    folder, seen);
            assertTrue(String.valueOf(name), name != null && name.matches("character_[0-9a-f]{32}"));
            assertEquals(List.of("character " + name), seen.lines());
            assertEquals(List.of(name + ".png"), files(folder));
            BufferedImage saved = ImageIO.read(folder.resolve(name + ".png").toFile());
            assertEquals(c[0] + " width", c[4], saved.getWidth());
            assertEquals(c[0] + " height", c[5], saved.getHeight());
            Color left = new Color(saved.getRGB(2, saved.getHeight() / 2));
            assertTrue(c[0] + ": the left half stays red, " + left, left.getRed() > 200 && left.getBlue() < 60);
        }
    }

    @Test
    public void whatIsNotAPngOrJpegIsRefusedWithAToast() throws Exception {
        Path text = temporary.getRoot().toPath().resolve("not a picture.png");
        Files.write(text, "hello".getBytes(StandardCharsets.UTF_8));
        Path gif = picture("moving.gif", "gif", 10, 10);
        Path missing = temporary.getRoot().toPath().resolve("gone.png");
        Path folder = temporary.getRoot().toPath().resolve(".tovilo_alarm");
        for (Path file : List.of(text, gif, missing)) {
            RecordedReports seen = new RecordedReports();
            assertNull(CharacterPicture.take(file, folder, seen));
            assertEquals(file.toString(), List.of("toast Only PNG or JPEG pictures can be used."), seen.lines());
        }
        assertEquals(List.of(), files(folder));
    }

    @Test
    public void aFileOfMoreThanFiveMegabytesIsRefusedUnread() throws Exception {
        Path big = picture("big.png", "png", 8, 8);
        try (RandomAccessFile file = new RandomAccessFile(big.toFile(), "rw")) {
            file.setLength(5L * 1024 * 1024 + 1);
        }
        Path folder = temporary.getRoot().toPath().resolve(".tovilo_alarm");
        assertNull(CharacterPicture.take(big, folder, reports));
        assertEquals(List.of("toast The picture file is too large (5 MB at most)."), reports.lines());
        assertEquals(List.of(), files(folder));
    }

    @Test
    public void aFolderThatCannotBeWrittenIsReported() throws Exception {
        Path blocker = temporary.newFile("taken").toPath();
        assertNull(CharacterPicture.take(picture("ok.png", "png", 8, 8), blocker.resolve("sub"), reports));
        assertEquals(List.of("toast The picture could not be saved."), reports.lines());
    }
}
