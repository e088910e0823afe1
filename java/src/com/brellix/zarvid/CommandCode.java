package com.brellix.zarvid;

/**
 * The command codes of the (rowid, code) pairs the core sends through
 * {@link zarvidHelper#register}: the one table of them on this side (the core's twin
 * is bridge/CommandCode.h). Plain ints, since they cross JNI as such.
 */
public final class CommandCode {
    /** An entry was switched off or deleted: disarm it (with its rowid). */
    public static final int DISARM = 0;
    /** An entry was accepted (saved, or switched on): arm it from its record (with its rowid). */
    public static final int ARM = 1;
    /** The ringing screen was dismissed on its "snooze5" target (with the ringing rowid). */
    public static final int SNOOZE_SHORT = 2;
    /** The ringing screen was dismissed on its "snooze10" target (with the ringing rowid). */
    public static final int SNOOZE_LONG = 3;
    /** The scene file's control button (tag 8) was tapped (rowid 0). */
    public static final int CONTROL_BOX = 5;
    /** The ringing screen entered the stage: sent first (rowid 0). */
    public static final int RINGING_SHOWN = 7;
    /** The ringing screen entered the stage: sent second (rowid 0); the volume is raised. */
    public static final int RINGING_VOLUME = 8;
    /** The person accepted the rating prompt (rowid 0). */
    public static final int RATE_APP = 9;
    /** A touch on the visible character prompt (rowid 0). */
    public static final int CHOOSE_CHARACTER = 10;
    /** The ringing screen found no sound device: the ring is silent (with the ringing rowid). */
    public static final int RINGING_UNHEARD = 11;

    private CommandCode() {
    }
}
