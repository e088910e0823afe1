package com.brellix.zarvid.desktop.media;

import static org.junit.Assert.assertEquals;

import java.util.Arrays;
import java.util.List;
import org.junit.Test;

public class CommandRunnerTest {
    @Test
    public void anArgumentListRunsAsGivenAndFailuresGiveNothing() {
        Object[][] cases = {
            // runner, command, output (null: none)
            {CommandRunner.SYSTEM, List.of("printf", "%s|", "two words", "$HOME", "; ls"), "two words|$HOME|; ls|"},
            {CommandRunner.SYSTEM, List.of("false"), null},
            {CommandRunner.SYSTEM, List.of("zarvid-no-such-program"), null},
            {CommandRunner.UNTRANSLATED, List.of("printenv", "LC_ALL"), "C\n"},
        };
        for (Object[] c : cases) {
            @SuppressWarnings("unchecked")
            List<String> command = (List<String>) c[1];
            assertEquals(Arrays.toString(c), c[2], ((CommandRunner) c[0]).run(command));
        }
    }
}
