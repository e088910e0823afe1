package com.brellix.zarvid;

/**
 * What the Java part does for the native core on this platform. The activity
 * and helper classes hand every call from the core to the installed host.
 */
public interface ZarvidHost {
    /** 0: opened normally; non-zero: an entry rings and the ringing screen is wanted. */
    int getCurrentActivity();

    /** The rowid of the entry that rings. */
    int getCurrentSlot();

    void setVolumeRestore();

    /** The seconds over which a ring fades in from quiet; 0 rings at the full volume at once. */
    default int getRingFadeSeconds() {
        return 0;
    }

    void onToast(String text);

    String getVersion();

    /** A command pair: rowid (or 0) and command code. */
    void register(int rowid, int code);

    void request();

    void functionMp3();

    void functionRec();
}
