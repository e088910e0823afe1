package com.brellix.zarvid;

/** The helper class: carries out the core's requests through the installed host. */
public class zarvidHelper {
    public static void onToast(String text) {
        zarvid.host().onToast(text);
    }

    public static String getVersion() {
        return zarvid.host().getVersion();
    }

    public static void register(int rowid, int code) {
        zarvid.host().register(rowid, code);
    }

    public static void request() {
        zarvid.host().request();
    }

    public static void functionMp3() {
        zarvid.host().functionMp3();
    }

    public static void functionRec() {
        zarvid.host().functionRec();
    }
}
