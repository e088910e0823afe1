package com.brellix.zarvid.desktop.service;

import java.time.LocalDateTime;
import java.time.format.DateTimeFormatter;
import java.util.Locale;

/** The service's notification texts in Korean, English and Japanese, by the same language rule as the core's. */
public final class ServiceTexts {
    public static final int KOREAN = 0;
    public static final int ENGLISH = 1;
    public static final int JAPANESE = 2;

    private static final String[] ALARM = {"알람", "Alarm", "アラーム"};
    private static final String[] TIMER = {"타이머", "Timer", "タイマー"};
    private static final String[] RINGS = {"%s 울립니다", "%s is ringing", "%sが鳴っています"};
    private static final String[] UNHEARD = {"%s (소리 없음: 창을 열 수 없습니다)", "%s (no sound: the window could not open)",
        "%s（音なし：ウィンドウを開けません）"};
    private static final String[] MISSED_TITLE = {"놓친 알람", "Missed alarm", "逃したアラーム"};
    private static final String[] MISSED = {"%s: %s에 울릴 예정이었습니다", "%s was due at %s", "%s: %sに鳴る予定でした"};
    private static final String[] UNANSWERED_TITLE = {"응답 없는 알람", "Alarm not answered", "応答のないアラーム"};
    private static final String[] UNANSWERED = {"%s 10분 동안 울리고 멈췄습니다", "%s rang for 10 minutes and stopped",
        "%sは10分間鳴って止まりました"};
    private static final String[] INTERRUPTED = {"%s: %s에 울렸지만 응답이 없었습니다", "%s rang at %s and was not answered",
        "%s: %sに鳴りましたが応答がありませんでした"};

    private final int language;

    public ServiceTexts(int language) {
        this.language = language >= KOREAN && language <= JAPANESE ? language : ENGLISH;
    }

    /** The language of the desktop session: LANGUAGE, LC_ALL, LC_MESSAGES, LANG; English for every other. */
    public static ServiceTexts fromEnvironment() {
        for (String name : new String[] {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            String value = System.getenv(name);
            if (value != null && !value.isEmpty()) {
                return new ServiceTexts(languageOf(value));
            }
        }
        return new ServiceTexts(ENGLISH);
    }

    static int languageOf(String locale) {
        String lower = locale.toLowerCase(Locale.ROOT);
        if (lower.startsWith("ko")) {
            return KOREAN;
        }
        if (lower.startsWith("ja")) {
            return JAPANESE;
        }
        return ENGLISH;
    }

    public String appName() {
        return "Zarvid";
    }

    /** The memo, or the entry's kind when it has none. */
    public String name(AlarmEntry entry) {
        String memo = entry.memo().strip();
        if (!memo.isEmpty()) {
            return memo;
        }
        return (entry.isTimer() ? TIMER : ALARM)[language];
    }

    public String rings(AlarmEntry entry) {
        return String.format(RINGS[language], name(entry));
    }

    /** A ring told on the desktop because its window could not open: the window is what sounds it. */
    public String unheard(String rings) {
        return String.format(UNHEARD[language], rings);
    }

    public String missedTitle() {
        return MISSED_TITLE[language];
    }

    public String missed(AlarmEntry entry, LocalDateTime due) {
        return String.format(MISSED[language], name(entry), Moment.FORMAT.format(due));
    }

    // Made on the first missed ring only: the formatter machinery is a good part of a start.
    private static final class Moment {
        static final DateTimeFormatter FORMAT = DateTimeFormatter.ofPattern("yyyy-MM-dd HH:mm", Locale.ROOT);
    }

    public String unansweredTitle() {
        return UNANSWERED_TITLE[language];
    }

    public String unanswered(AlarmEntry entry) {
        return String.format(UNANSWERED[language], name(entry));
    }

    /** A ring cut short (the program ended while it rang) that was not taken up again in time. */
    public String interrupted(AlarmEntry entry, LocalDateTime due) {
        return String.format(INTERRUPTED[language], name(entry), Moment.FORMAT.format(due));
    }
}
