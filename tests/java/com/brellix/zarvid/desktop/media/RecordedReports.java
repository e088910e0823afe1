package com.brellix.zarvid.desktop.media;

import java.util.ArrayList;
import java.util.List;

/** Every answer the media part gives, one line each, in order. */
final class RecordedReports implements Reports {
    private final List<String> lines = new ArrayList<>();

    @Override
    public synchronized void insertMusic(String name, String file, int listNumber) {
        lines.add("insertMusic " + name + " | " + file + " | " + listNumber);
    }

    @Override
    public synchronized void musicComplete(String path, String name) {
        lines.add("musicComplete " + path + " | " + name);
    }

    @Override
    public synchronized void character(String name) {
        lines.add("character " + name);
    }

    @Override
    public synchronized void toast(String text) {
        lines.add("toast " + text);
    }

    synchronized List<String> lines() {
        return new ArrayList<>(lines);
    }
}
