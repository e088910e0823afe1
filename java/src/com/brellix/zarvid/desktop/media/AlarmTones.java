package com.brellix.zarvid.desktop.media;

import java.util.List;

/**
 * The app's own alarm tones for the first sound list: the default sound first,
 * then the other tones the asset build makes, each with a name for the list in
 * the app's three languages.
 */
public final class AlarmTones {
    /** One tone: its resource name, as the core plays it, and its shown names. */
    public record Tone(String file, String korean, String english, String japanese) {
        /** 0 Korean, 1 English, 2 Japanese. */
        public String name(int language) {
            return language == 0 ? korean : language == 2 ? japanese : english;
        }
    }

    public static final List<Tone> TONES = List.of(
            new Tone("mp3/normal.ogg", "기본 알람", "Default alarm", "標準アラーム"),
            new Tone("mp3/tone_sunrise.ogg", "해돋이", "Sunrise", "日の出"),
            new Tone("mp3/tone_chime.ogg", "종소리", "Tower chimes", "鐘の音"),
            new Tone("mp3/tone_beeper.ogg", "자명종", "Alarm clock", "目覚まし時計"));

    private AlarmTones() {
    }
}
