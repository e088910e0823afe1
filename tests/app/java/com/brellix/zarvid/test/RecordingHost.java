package com.brellix.zarvid.test;

import com.brellix.engine.EngineHelper;
import com.brellix.engine.EngineRenderer;
import com.brellix.zarvid.ZarvidHost;
import com.brellix.zarvid.zarvid;

import java.util.ArrayList;
import java.util.List;

/**
 * The Java part as the native tests see it: records every call from the core,
 * one line each, and answers what the test has set.
 */
public final class RecordingHost implements ZarvidHost, EngineHelper.Display {
    /** Korean, a symbol and a character beyond the BMP: "알람 ⏰ 😀". */
    public static final String SAMPLE = "\uC54C\uB78C \u23F0 \uD83D\uDE00";

    private static final RecordingHost instance = new RecordingHost();

    private final List<String> calls = new ArrayList<>();
    private int activity;
    private int slot;
    private String version = "";
    private float inches;
    private String failing = "";
    private String lastToast;

    private RecordingHost() {
    }

    /** Puts the double in place and loads the native core through the JVM. */
    public static void install() {
        zarvid.setHost(instance);
        EngineHelper.setDisplay(instance);
        zarvid.loadLibrary();
    }

    public static synchronized void reset() {
        instance.calls.clear();
        instance.activity = 0;
        instance.slot = 0;
        instance.version = "";
        instance.inches = 0;
        instance.failing = "";
        instance.lastToast = null;
    }

    public static synchronized void setActivity(int value) {
        instance.activity = value;
    }

    public static synchronized void setSlot(int value) {
        instance.slot = value;
    }

    public static synchronized void setVersion(String value) {
        instance.version = value;
    }

    public static synchronized void setSampleVersion() {
        instance.version = SAMPLE;
    }

    public static synchronized void setDisplayInch(float value) {
        instance.inches = value;
    }

    /** The named method throws from now on. */
    public static synchronized void failIn(String method) {
        instance.failing = method;
    }

    /** Every call so far, one line each. */
    public static synchronized String calls() {
        return String.join("\n", instance.calls);
    }

    public static synchronized boolean lastToastIsSample() {
        return SAMPLE.equals(instance.lastToast);
    }

    public static void reportSurface(int width, int height) {
        new EngineRenderer().onSurfaceCreated(width, height);
    }

    /** Posts a chosen character from a thread of its own, as the chooser would. */
    public static void postCharacterFromAnotherThread(String name) throws InterruptedException {
        Thread chooser = new Thread(() -> zarvid.postCharacter(name));
        chooser.start();
        chooser.join();
    }

    private synchronized void record(String method, String line) {
        calls.add(line);
        if (method.equals(failing)) {
            throw new IllegalStateException(method + " fails on purpose");
        }
    }

    @Override
    public synchronized int getCurrentActivity() {
        record("getCurrentActivity", "getCurrentActivity");
        return activity;
    }

    @Override
    public synchronized int getCurrentSlot() {
        record("getCurrentSlot", "getCurrentSlot");
        return slot;
    }

    @Override
    public void setVolumeRestore() {
        record("setVolumeRestore", "setVolumeRestore");
    }

    @Override
    public synchronized void onToast(String text) {
        lastToast = text;
        record("onToast", "onToast " + text);
    }

    @Override
    public synchronized String getVersion() {
        record("getVersion", "getVersion");
        return version;
    }

    @Override
    public void register(int rowid, int code) {
        record("register", "register " + rowid + " " + code);
    }

    @Override
    public void request() {
        record("request", "request");
    }

    @Override
    public void functionMp3() {
        record("functionMp3", "functionMp3");
    }

    @Override
    public void functionRec() {
        record("functionRec", "functionRec");
    }

    @Override
    public synchronized float inches() {
        record("getDisplayInch", "getDisplayInch");
        return inches;
    }
}
