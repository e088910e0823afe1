package com.brellix.zarvid.desktop.media;

/**
 * The command codes that belong to media and notices: the control box (5),
 * the ringing screen entered (8), the project's page (9) and the character
 * picture (10). The alarm service forwards every code it does not take itself.
 */
public final class MediaCommands {
    public static final int CONTROL = 5;
    public static final int RINGING = 8;
    public static final int RATE = 9;
    public static final int CHARACTER = 10;

    private MediaCommands() {
    }

    /** Returns true when the code is one of ours and has been dealt with. */
    public static boolean handle(int rowid, int code) {
        switch (code) {
            case CONTROL:
            case RINGING:
            case RATE:
            case CHARACTER:
                return true;
            default:
                return false;
        }
    }
}
