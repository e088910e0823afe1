package com.brellix.zarvid.desktop.media;

/**
 * Where the media part's answers go: the core's entry points and the toasts.
 * Callable from any thread; the real one posts onto the GL thread.
 */
public interface Reports {
    void insertMusic(String name, String file, int listNumber);

    void musicComplete(String path, String name);

    void character(String name);

    void toast(String text);
}
