package com.brellix.zarvid.desktop.service;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertFalse;
import static org.junit.Assert.assertTrue;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.List;
import java.util.Map;

import org.junit.After;
import org.junit.Before;
import org.junit.Test;

/** The command line's requests as the running instance's socket serves them, and the words it dispatches. */
public class ClientRequestsTest {
    private static final int ALARM = 1;
    private static final int E = 99;

    private ServiceFixture f;
    private AlarmService service;
    private InstanceServer server;

    @Before
    public void setUp() throws Exception {
        f = new ServiceFixture();
        f.at(2014, 3, 5, 9, 0, 0);
        f.insert("wake up", ALARM, 2014, 3, E, 7, 0, 0, 1);
        f.insert("gym\tnight", ALARM, 2014, 3, 5, 18, 30, 0, 1, 0, 1, 0, 1, 0, 1, 0);
        f.insert("", 2, 0, 0, 0, 0, 0, 0, 0);
        f.insert("say \"hi\"", ALARM, 2014, 3, 9, 8, 0, 0, 0);
        service = f.service();
        service.start();
        service.check();
        server = new InstanceServer(null);
        ClientRequests.serve(server, service, new AlarmDatabase(f.database), f.texts);
    }

    @After
    public void tearDown() throws Exception {
        f.close();
    }

    private String ok(String request) {
        InstanceServer.Reply reply = server.handle(request);
        assertTrue(request + ": " + reply.text(), reply.isOk());
        return reply.text();
    }

    private String refused(String request) {
        InstanceServer.Reply reply = server.handle(request);
        assertFalse(request + ": " + reply.text(), reply.isOk());
        return reply.text();
    }

    @Test
    public void theListHasAnAlignedColumnPerField() {
        assertEquals(String.join("\n",
                "ROWID  KIND   ON   NEXT RING            REPEAT              MEMO",
                "    1  alarm  on   2014-03-06T07:00:00  daily               wake up",
                "    2  alarm  on   2014-03-05T18:30:00  weekly Mon,Wed,Fri  gym night",
                "    3  timer  off  -                    paused",
                "    4  alarm  off  -                    once                say \"hi\"", ""), ok("list"));
    }

    @Test
    public void theJsonListHoldsTheSameFields() {
        assertEquals(String.join("\n", "[",
                "  {\"rowid\": 1, \"kind\": \"alarm\", \"on\": true, \"next\": \"2014-03-06T07:00:00\", \"repeat\": "
                        + "\"daily\", \"memo\": \"wake up\"},",
                "  {\"rowid\": 2, \"kind\": \"alarm\", \"on\": true, \"next\": \"2014-03-05T18:30:00\", \"repeat\": "
                        + "\"weekly Mon,Wed,Fri\", \"memo\": \"gym\\tnight\"},",
                "  {\"rowid\": 3, \"kind\": \"timer\", \"on\": false, \"next\": null, \"repeat\": \"paused\", \"memo\": \"\"},",
                "  {\"rowid\": 4, \"kind\": \"alarm\", \"on\": false, \"next\": null, \"repeat\": \"once\", \"memo\": "
                        + "\"say \\\"hi\\\"\"}",
                "]", ""), ok("list json"));
    }

    @Test
    public void aSkipIsListedAndSavedAndWrongOnesAreRefused() throws Exception {
        assertEquals("Skipped: next ring Fri 07:00", ok("skip 1"));
        assertTrue(ok("list").contains("    1  alarm  on   2014-03-07T07:00:00  daily"));
        assertTrue(Files.readString(f.folder.resolve("java/service.properties"), StandardCharsets.ISO_8859_1)
                .contains("skipped.1=2014-03-06T07:00\n"));
        String[][] wrong = {{"skip 9", "no entry with rowid 9"}, {"skip 3", "entry 3 is not a repeating alarm"},
            {"skip 0", "skip wants a rowid (a whole number from 1), not \"0\""},
            {"skip x", "skip wants a rowid (a whole number from 1), not \"x\""},
            {"skip", "skip wants a rowid (a whole number from 1), not \"\""},
            {"list all", "list takes \"json\" or nothing, not \"all\""},
            {"snooze 0", "snooze wants minutes from 1 to 60, not \"0\""},
            {"snooze 61", "snooze wants minutes from 1 to 60, not \"61\""},
            {"snooze 5", "nothing is ringing"}, {"dismiss", "nothing is ringing"},
            {"dismiss now", "dismiss takes no arguments"}};
        for (String[] c : wrong) {
            assertEquals(c[0], c[1], refused(c[0]));
        }
        f.update("onoff = 0", 2);
        service.disarm(2);
        assertEquals("entry 2 is switched off", refused("skip 2"));
    }

    @Test
    public void snoozeAndDismissAnswerWhatRings() {
        f.at(2014, 3, 5, 18, 30, 0);
        service.check();
        assertEquals(List.of(2), f.outlet.rings);
        assertEquals("", ok("snooze 7"));
        assertEquals(Map.of(2, java.time.LocalDateTime.of(2014, 3, 5, 18, 37)), service.snoozed());
        assertEquals(List.of(2), f.outlet.ended);
        assertEquals("nothing is ringing", refused("dismiss"));
        f.at(2014, 3, 5, 18, 37, 0);
        service.check();
        assertEquals("", ok("dismiss"));
        assertEquals(List.of(2, 2), f.outlet.ended);
        assertEquals(Map.of(), service.snoozed());
    }

    @Test
    public void aWordAddedBesideTheOthersIsGivenTheRestOfItsLine() {
        server.on("echo", arguments -> InstanceServer.Reply.ok("<" + arguments + ">"));
        assertEquals("<a  b>", ok("  echo   a  b  "));
        assertEquals("<>", ok("echo"));
        assertEquals("unknown request", refused("echoes"));
        server.on("broken", arguments -> {
            throw new IllegalStateException("no");
        });
        assertTrue(refused("broken").startsWith("broken failed"));
    }
}
