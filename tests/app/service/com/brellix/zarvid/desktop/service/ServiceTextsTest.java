package com.brellix.zarvid.desktop.service;

import static org.junit.Assert.assertEquals;

import java.time.LocalDateTime;
import java.util.List;

import org.junit.Test;

/** The notices' texts in each language, by the session's locale. */
public class ServiceTextsTest {
    // Monday 2 March 2026, 07:30.
    private static final LocalDateTime NOW = LocalDateTime.of(2026, 3, 2, 7, 30);
    private static final AlarmEntry GYM = new AlarmEntry(4, "gym", 1, 0, 2026, 3, 99, 7, 0, 0, new int[7], 1);

    @Test
    public void eachLanguageHasItsOwnWords() {
        String[][] cases = {
            {"ko_KR.UTF-8", "건너뜀: 다음 알람 화 07:00", "이미 건너뜀: 다음 알람 수 2026-03-11 07:00", "07:10까지 다시 알림 대기",
                "gym: 07:00에 울립니다", "5분 후 다시", "끄기", "이번만 건너뛰기"},
            {"en_US.UTF-8", "Skipped: next ring Tue 07:00", "Already skipped: next ring Wed 2026-03-11 07:00",
                "snoozed until 07:10", "gym rings at 07:00", "Snooze 5 min", "Dismiss", "Skip this time"},
            {"ja_JP.UTF-8", "スキップしました：次は火 07:00", "スキップ済み：次は水 2026-03-11 07:00", "07:10までスヌーズ中",
                "gym：07:00に鳴ります", "5分後にもう一度", "停止", "今回はスキップ"},
            {"fr_FR.UTF-8", "Skipped: next ring Tue 07:00", "Already skipped: next ring Wed 2026-03-11 07:00",
                "snoozed until 07:10", "gym rings at 07:00", "Snooze 5 min", "Dismiss", "Skip this time"},
        };
        for (String[] c : cases) {
            ServiceTexts texts = new ServiceTexts(ServiceTexts.languageOf(c[0]));
            assertEquals(c[0], c[1], texts.skipped(LocalDateTime.of(2026, 3, 3, 7, 0), NOW, false));
            assertEquals(c[0], c[2], texts.skipped(LocalDateTime.of(2026, 3, 11, 7, 0), NOW, true));
            assertEquals(c[0], c[3], texts.snoozed(LocalDateTime.of(2026, 3, 2, 7, 10)));
            assertEquals(c[0], c[4], texts.upcoming(GYM, LocalDateTime.of(2026, 3, 3, 7, 0)));
            assertEquals(c[0], c[5], texts.snoozeAction(5));
            assertEquals(c[0], c[6], texts.dismissAction());
            assertEquals(c[0], c[7], texts.skipAction());
        }
    }

    // The one notice of many missed rings: its count in the title, the rings named one a line, then the rest counted.
    @Test
    public void manyMissedRingsAreToldInEachLanguage() {
        AlarmEntry unnamed = new AlarmEntry(5, " ", 1, 0, 2026, 3, 99, 6, 30, 0, new int[7], 1);
        LocalDateTime seven = LocalDateTime.of(2026, 3, 2, 7, 0);
        String[][] cases = {
            {"ko_KR.UTF-8", "알람 12개를 놓쳤습니다", "gym: 2026-03-02 07:00\n알람: 2026-03-01 06:30\n외 10개"},
            {"en_US.UTF-8", "12 alarms were missed", "gym at 2026-03-02 07:00\nAlarm at 2026-03-01 06:30\nand 10 more"},
            {"ja_JP.UTF-8", "12件のアラームを逃しました", "gym：2026-03-02 07:00\nアラーム：2026-03-01 06:30\nほか10件"},
        };
        for (String[] c : cases) {
            ServiceTexts texts = new ServiceTexts(ServiceTexts.languageOf(c[0]));
            assertEquals(c[0], c[1], texts.manyMissedTitle(12));
            List<String> named = List.of(texts.missedLine(GYM, seven),
                    texts.missedLine(unnamed, LocalDateTime.of(2026, 3, 1, 6, 30)));
            assertEquals(c[0], c[2], texts.manyMissed(named, 10));
        }
        ServiceTexts english = new ServiceTexts(ServiceTexts.ENGLISH);
        assertEquals("nothing more to count", "gym at 2026-03-02 07:00",
                english.manyMissed(List.of(english.missedLine(GYM, seven)), 0));
    }

    // Up to six days on the weekday says which day it is; from today's weekday a week on the date is needed too.
    @Test
    public void aComingMomentNamesItsDateFromAWeekOn() {
        ServiceTexts texts = new ServiceTexts(ServiceTexts.ENGLISH);
        assertEquals("Mon 18:30", texts.coming(LocalDateTime.of(2026, 3, 2, 18, 30), NOW));
        assertEquals("Sun 23:59", texts.coming(LocalDateTime.of(2026, 3, 8, 23, 59), NOW));
        assertEquals("Mon 2026-03-09 00:10", texts.coming(LocalDateTime.of(2026, 3, 9, 0, 10), NOW));
        assertEquals("Sun 2027-02-28 23:05", texts.coming(LocalDateTime.of(2027, 2, 28, 23, 5), NOW));
    }
}
