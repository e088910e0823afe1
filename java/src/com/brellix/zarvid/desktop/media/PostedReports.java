package com.brellix.zarvid.desktop.media;

import com.brellix.zarvid.zarvid;

/** The core's entry points, posted onto the GL thread, and the toasts. */
public final class PostedReports implements Reports {
    private final Toasts toasts;

    public PostedReports(Toasts toasts) {
        this.toasts = toasts;
    }

    @Override
    public void insertMusic(String name, String file, int listNumber) {
        zarvid.postInsertMusic(name, file, listNumber);
    }

    @Override
    public void musicComplete(String path, String name) {
        zarvid.postMusicComplete(path, name);
    }

    @Override
    public void character(String name) {
        zarvid.postCharacter(name);
    }

    @Override
    public void toast(String text) {
        toasts.post(text);
    }
}
