package com.brellix.zarvid.desktop.service;

import java.time.LocalDateTime;
import java.time.format.DateTimeFormatter;
import java.util.List;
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
    // The ringing screen's own toast, word for word.
    private static final String[] NO_SOUND = {"소리 장치가 없어 소리 없이 울리고 있습니다.",
        "No sound device: ringing without sound.", "サウンドデバイスがないため、音なしで鳴っています。"};
    private static final String[] MISSED_TITLE = {"놓친 알람", "Missed alarm", "逃したアラーム"};
    private static final String[] MISSED = {"%s: %s에 울릴 예정이었습니다", "%s was due at %s", "%s: %sに鳴る予定でした"};
    private static final String[] MANY_MISSED_TITLE = {"알람 %d개를 놓쳤습니다", "%d alarms were missed",
        "%d件のアラームを逃しました"};
    private static final String[] MISSED_LINE = {"%s: %s", "%s at %s", "%s：%s"};
    private static final String[] MORE_MISSED = {"외 %d개", "and %d more", "ほか%d件"};
    private static final String[] UNANSWERED_TITLE = {"응답 없는 알람", "Alarm not answered", "応答のないアラーム"};
    private static final String[] UNANSWERED = {"%s: %s부터 10분 동안 울리고 멈췄습니다",
        "%s was due at %s, rang for 10 minutes and stopped", "%s: %sから10分間鳴って止まりました"};
    private static final String[] INTERRUPTED = {"%s: %s에 울렸지만 응답이 없었습니다", "%s rang at %s and was not answered",
        "%s: %sに鳴りましたが応答がありませんでした"};

    private static final String[] SNOOZE_MINUTES = {"%d분 후 다시", "Snooze %d min", "%d分後にもう一度"};
    private static final String[] DISMISS = {"끄기", "Dismiss", "停止"};
    private static final String[] SNOOZED = {"%s까지 다시 알림 대기", "snoozed until %s", "%sまでスヌーズ中"};
    private static final String[] UPCOMING_TITLE = {"곧 울릴 알람", "Upcoming alarm", "まもなく鳴るアラーム"};
    private static final String[] UPCOMING = {"%s: %s에 울립니다", "%s rings at %s", "%s：%sに鳴ります"};
    private static final String[] SKIP = {"이번만 건너뛰기", "Skip this time", "今回はスキップ"};
    private static final String[] SKIPPED = {"건너뜀: 다음 알람 %s", "Skipped: next ring %s", "スキップしました：次は%s"};
    private static final String[] ALREADY_SKIPPED = {"이미 건너뜀: 다음 알람 %s", "Already skipped: next ring %s",
        "スキップ済み：次は%s"};
    private static final String[][] WEEKDAYS = {{"일", "월", "화", "수", "목", "금", "토"},
        {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}, {"日", "月", "火", "水", "木", "金", "土"}};
    private static final String[] NO_SUCH_ENTRY = {"%d번 항목이 없습니다", "no entry with rowid %d",
        "rowid %dの項目はありません"};
    private static final String[] NOT_REPEATING = {"%d번 항목은 반복하는 알람이 아닙니다", "entry %d is not a repeating alarm",
        "項目%dは繰り返すアラームではありません"};
    private static final String[] SWITCHED_OFF = {"%d번 항목은 꺼져 있습니다", "entry %d is switched off",
        "項目%dはオフです"};
    private static final String[] NEVER_AGAIN = {"%d번 항목은 다시 울리지 않습니다", "entry %d does not ring again",
        "項目%dはもう鳴りません"};
    private static final String[] UNREADABLE = {"알람을 읽을 수 없습니다", "cannot read the alarms", "アラームを読めません"};
    private static final String[] NOTHING_RINGS = {"울리는 알람이 없습니다", "nothing is ringing", "鳴っているアラームはありません"};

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

    /** The ringing screen found no sound device: the ring is silent. */
    public String noSound() {
        return NO_SOUND[language];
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

    /** The title of one notice that tells of many missed rings at once. */
    public String manyMissedTitle(int count) {
        return String.format(Locale.ROOT, MANY_MISSED_TITLE[language], count);
    }

    /** One missed ring among many: its name and when it was due. */
    public String missedLine(AlarmEntry entry, LocalDateTime due) {
        return String.format(MISSED_LINE[language], name(entry), Moment.FORMAT.format(due));
    }

    /** The rings named, one a line, then how many more there were. */
    public String manyMissed(List<String> named, int more) {
        StringBuilder body = new StringBuilder(String.join("\n", named));
        if (more > 0) {
            body.append('\n').append(String.format(Locale.ROOT, MORE_MISSED[language], more));
        }
        return body.toString();
    }

    public String unansweredTitle() {
        return UNANSWERED_TITLE[language];
    }

    public String unanswered(AlarmEntry entry, LocalDateTime due) {
        return String.format(UNANSWERED[language], name(entry), Moment.FORMAT.format(due));
    }

    /** A ring cut short (the program ended while it rang) that was not taken up again in time. */
    public String interrupted(AlarmEntry entry, LocalDateTime due) {
        return String.format(INTERRUPTED[language], name(entry), Moment.FORMAT.format(due));
    }

    /** The time of a ring as the notices show it: "07:00". */
    public String time(LocalDateTime moment) {
        return String.format(Locale.ROOT, "%02d:%02d", moment.getHour(), moment.getMinute());
    }

    /**
     * A coming moment: "Tue 07:00" on one of the six days after today (or today), where the
     * weekday says which day it is; "Tue 2014-04-04 07:00" from a week on.
     */
    public String coming(LocalDateTime moment, LocalDateTime now) {
        String weekday = WEEKDAYS[language][moment.getDayOfWeek().getValue() % 7];
        if (moment.toLocalDate().isBefore(now.toLocalDate().plusDays(7))) {
            return weekday + " " + time(moment);
        }
        return String.format(Locale.ROOT, "%s %04d-%02d-%02d %s", weekday, moment.getYear(), moment.getMonthValue(),
                moment.getDayOfMonth(), time(moment));
    }

    public String snoozeAction(int minutes) {
        return String.format(Locale.ROOT, SNOOZE_MINUTES[language], minutes);
    }

    public String dismissAction() {
        return DISMISS[language];
    }

    public String snoozed(LocalDateTime until) {
        return String.format(SNOOZED[language], time(until));
    }

    public String upcomingTitle() {
        return UPCOMING_TITLE[language];
    }

    public String upcoming(AlarmEntry entry, LocalDateTime moment) {
        return String.format(UPCOMING[language], name(entry), time(moment));
    }

    public String skipAction() {
        return SKIP[language];
    }

    /** The answer to a skip; `again`: the occurrence had been skipped already, nothing more is. */
    public String skipped(LocalDateTime next, LocalDateTime now, boolean again) {
        return String.format((again ? ALREADY_SKIPPED : SKIPPED)[language], coming(next, now));
    }

    public String noSuchEntry(int rowid) {
        return String.format(Locale.ROOT, NO_SUCH_ENTRY[language], rowid);
    }

    public String notRepeating(int rowid) {
        return String.format(Locale.ROOT, NOT_REPEATING[language], rowid);
    }

    public String switchedOff(int rowid) {
        return String.format(Locale.ROOT, SWITCHED_OFF[language], rowid);
    }

    public String neverAgain(int rowid) {
        return String.format(Locale.ROOT, NEVER_AGAIN[language], rowid);
    }

    public String nothingRings() {
        return NOTHING_RINGS[language];
    }

    public String unreadable() {
        return UNREADABLE[language];
    }
}
