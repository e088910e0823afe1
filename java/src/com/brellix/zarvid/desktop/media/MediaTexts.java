package com.brellix.zarvid.desktop.media;

/**
 * The media part's own notices in the app's three languages (0 Korean,
 * 1 English and every other language, 2 Japanese), chosen from the locale
 * variables the way the engine chooses the core's language.
 */
public final class MediaTexts {
    public static final String[] NO_MICROPHONE = {
        "마이크를 찾을 수 없어 녹음할 수 없습니다.",
        "No microphone found: cannot record.",
        "マイクが見つからないため録音できません。",
    };
    public static final String[] MICROPHONE_BUSY = {
        "마이크를 다른 프로그램이 사용 중입니다.",
        "The microphone is in use by another program.",
        "マイクは別のプログラムが使用中です。",
    };
    public static final String[] RECORDING_FAILED = {
        "녹음을 저장하지 못했습니다.",
        "The recording could not be saved.",
        "録音を保存できませんでした。",
    };
    public static final String[] RECORDING_LIMIT = {
        "녹음은 10분까지 가능합니다.",
        "Recordings end after 10 minutes.",
        "録音は10分までです。",
    };
    public static final String[] NOT_A_PICTURE = {
        "PNG 또는 JPEG 그림만 사용할 수 있습니다.",
        "Only PNG or JPEG pictures can be used.",
        "PNG または JPEG の画像だけが使えます。",
    };
    public static final String[] PICTURE_TOO_LARGE = {
        "그림 파일이 너무 큽니다 (최대 5MB).",
        "The picture file is too large (5 MB at most).",
        "画像ファイルが大きすぎます (最大 5MB)。",
    };
    public static final String[] PICTURE_NOT_SAVED = {
        "그림을 저장하지 못했습니다.",
        "The picture could not be saved.",
        "画像を保存できませんでした。",
    };
    public static final String[] NEEDS_DISPLAY = {
        "화면이 없어 열 수 없습니다.",
        "This needs a display.",
        "画面がないため開けません。",
    };
    public static final String[] NO_OPENER = {
        "웹 페이지를 열 수 없습니다 (xdg-open 없음).",
        "Cannot open the web page (no xdg-open).",
        "ウェブページを開けません (xdg-open がありません)。",
    };
    public static final String[] STOP = {"정지", "Stop", "停止"};
    public static final String[] RECORDING = {"녹음 중", "Recording", "録音中"};
    public static final String[] CLOSE = {"닫기", "Close", "閉じる"};
    public static final String[] QUIT = {"종료", "Quit", "終了"};
    public static final String[] GENTLE_START = {
        "부드럽게 시작: 알람 소리가 30초 동안 점점 커집니다",
        "Gentle start: the alarm rises from quiet to full over 30 s",
        "やさしく開始: アラームの音が30秒かけて大きくなります",
    };
    public static final String[] NO_WAKE_FROM_SUSPEND = {
        "이 세션은 절전 중인 컴퓨터를 깨울 수 없어, 그동안 울릴 알람은 깨어날 때 울립니다.",
        "This session may not wake the computer from suspend: an alarm due meanwhile rings when it wakes.",
        "このセッションではスリープ中のコンピューターを起こせないため、その間のアラームは復帰時に鳴ります。",
    };
    public static final String[] QUIT_NOTE = {
        "종료하면 알람이 울리지 않습니다.",
        "After Quit no alarm rings until Zarvid starts again.",
        "終了するとアラームは鳴りません。",
    };

    private MediaTexts() {
    }

    public static String text(String[] entry) {
        return entry[language()];
    }

    /** 0 Korean, 1 English and every other language, 2 Japanese. */
    public static int language() {
        for (String name : new String[] {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            String value = System.getenv(name);
            if (value == null || value.isEmpty()) {
                continue;
            }
            if (value.startsWith("ko")) {
                return 0;
            }
            if (value.startsWith("ja")) {
                return 2;
            }
            return 1;
        }
        return 1;
    }
}
