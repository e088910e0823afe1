package com.brellix.zarvid.desktop;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertTrue;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.concurrent.atomic.AtomicLong;
import org.junit.Rule;
import org.junit.Test;
import org.junit.rules.TemporaryFolder;

public class CommandJournalTest {
    private static final long BOUND = 200;

    @Rule
    public TemporaryFolder temporary = new TemporaryFolder();

    private final AtomicLong clock = new AtomicLong(1_767_225_600_000L);

    // Every line whole and in the order written: each stamp one after the one before, ending with the newest.
    private static void assertNewestInOrder(List<String> lines, long newest) {
        for (int i = 0; i < lines.size(); ++i) {
            String[] words = lines.get(i).split(" ");
            assertEquals(lines.get(i), 3, words.length);
            assertEquals(lines.toString(), newest - (lines.size() - 1 - i), Long.parseLong(words[0]));
        }
    }

    @Test
    public void theJournalKeepsItsNewestLinesWithinItsBound() throws Exception {
        Path file = temporary.getRoot().toPath().resolve("java").resolve("register.journal");
        CommandJournal journal = new CommandJournal(file, BOUND, clock::incrementAndGet);
        for (int n = 0; n < 100; ++n) {
            journal.append(n, n % 11);
            assertTrue("size " + Files.size(file), Files.size(file) <= BOUND);
        }
        List<String> lines = Files.readAllLines(file, StandardCharsets.UTF_8);
        assertTrue(lines.toString(), lines.size() >= 3);
        assertEquals(clock.get() + " 99 0", lines.get(lines.size() - 1));
        assertNewestInOrder(lines, clock.get());
    }

    @Test
    public void aJournalAnEarlierVersionLetGrowIsCutAtTheNextCommand() throws Exception {
        Path file = temporary.newFile("register.journal").toPath();
        StringBuilder grown = new StringBuilder();
        for (int n = 0; n < 50_000; ++n) {
            grown.append(clock.incrementAndGet()).append(" 5 ").append(n % 2).append('\n');
        }
        Files.write(file, grown.toString().getBytes(StandardCharsets.UTF_8));
        new CommandJournal(file, BOUND, clock::incrementAndGet).append(0, 7);
        assertTrue("size " + Files.size(file), Files.size(file) <= BOUND);
        List<String> lines = Files.readAllLines(file, StandardCharsets.UTF_8);
        assertEquals(clock.get() + " 0 7", lines.get(lines.size() - 1));
        assertNewestInOrder(lines, clock.get());
    }
}
