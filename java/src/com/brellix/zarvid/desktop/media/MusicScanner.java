package com.brellix.zarvid.desktop.media;

import com.brellix.zarvid.desktop.AppLog;

import java.io.IOException;
import java.nio.file.FileVisitOption;
import java.nio.file.FileVisitResult;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.SimpleFileVisitor;
import java.nio.file.attribute.BasicFileAttributes;
import java.text.Collator;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.EnumSet;
import java.util.List;
import java.util.Locale;

/**
 * Finds the audio files the core can play (MP3, Ogg, FLAC, WAV) under a folder
 * and its subfolders. Folders that cannot be read are passed over; a missing
 * folder gives no files.
 */
public final class MusicScanner {
    /** At most this many files reach the list, the first by name. */
    public static final int MOST_FILES = 3000;
    // Bounds the walk itself, so a huge tree cannot keep the worker busy for long.
    private static final int MOST_VISITED = 200_000;
    private static final int MOST_DEPTH = 16;
    private static final String[] EXTENSIONS = {".mp3", ".ogg", ".oga", ".flac", ".wav"};
    private static final System.Logger LOG = AppLog.get("media");

    /** One file found: the name shown (the file name without its extension) and its path. */
    public record Found(String name, Path path) {
    }

    private MusicScanner() {
    }

    /** Sorted by name as people read it, then by path; at most {@link #MOST_FILES}. */
    public static List<Found> scan(Path folder) {
        List<Found> found = new ArrayList<>();
        if (folder == null || !Files.isDirectory(folder)) {
            return found;
        }
        int[] visited = {0};
        try {
            Files.walkFileTree(folder, EnumSet.of(FileVisitOption.FOLLOW_LINKS), MOST_DEPTH,
                    new SimpleFileVisitor<Path>() {
                        @Override
                        public FileVisitResult visitFile(Path file, BasicFileAttributes attributes) {
                            if (++visited[0] > MOST_VISITED) {
                                return FileVisitResult.TERMINATE;
                            }
                            String name = file.getFileName().toString();
                            if (attributes.isRegularFile() && isAudio(name) && Files.isReadable(file)) {
                                found.add(new Found(withoutExtension(name), file));
                            }
                            return FileVisitResult.CONTINUE;
                        }

                        // An unreadable folder, a link loop or a vanished file: skip it.
                        @Override
                        public FileVisitResult visitFileFailed(Path file, IOException e) {
                            return FileVisitResult.CONTINUE;
                        }
                    });
        } catch (IOException e) {
            LOG.log(System.Logger.Level.WARNING, "the music folder could not be read completely", e);
        }
        Collator collator = Collator.getInstance(Locale.ROOT);
        found.sort(Comparator.comparing(Found::name, collator)
                .thenComparing(f -> f.path().toString()));
        return found.size() > MOST_FILES ? new ArrayList<>(found.subList(0, MOST_FILES)) : found;
    }

    static boolean isAudio(String name) {
        String lower = name.toLowerCase(Locale.ROOT);
        if (lower.startsWith(".")) {
            return false;
        }
        for (String extension : EXTENSIONS) {
            if (lower.endsWith(extension) && lower.length() > extension.length()) {
                return true;
            }
        }
        return false;
    }

    private static String withoutExtension(String name) {
        int dot = name.lastIndexOf('.');
        return dot > 0 ? name.substring(0, dot) : name;
    }
}
