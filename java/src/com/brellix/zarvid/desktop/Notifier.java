package com.brellix.zarvid.desktop;

/** Where desktop notices go: notify-send in the program, a list in tests. */
@FunctionalInterface
public interface Notifier {
    /** From any thread; returns at once. */
    void notify(String summary, String body);
}
