package com.brellix.engine;

/** The engine shell's helper: facts about the display and the toast overlay. */
public final class EngineHelper {
    /** Where the display's size comes from; the platform (or a test) may replace it. */
    public interface Display {
        float inches();
    }

    /** A phone-sized diagonal, so that flings feel on the desktop as they do on a phone. */
    public static final float DEFAULT_DISPLAY_INCH = 5.0f;

    private static volatile Display display = EngineHelper::displayInchFromProperty;

    private EngineHelper() {
    }

    public static void setDisplay(Display source) {
        display = source != null ? source : EngineHelper::displayInchFromProperty;
    }

    /** The display's diagonal in inches. */
    public static float getDisplayInch() {
        return display.inches();
    }

    /** Shows a short notice over the app; on the GL thread, with the library loaded. */
    public static void showToast(String text) {
        nativeShowToast(text == null ? "" : text);
    }

    private static float displayInchFromProperty() {
        String value = System.getProperty("engine.displayInch");
        if (value != null) {
            try {
                float inches = Float.parseFloat(value);
                if (inches > 0 && !Float.isInfinite(inches)) {
                    return inches;
                }
            } catch (NumberFormatException ignored) {
                // fall through to the default
            }
        }
        return DEFAULT_DISPLAY_INCH;
    }

    private static native void nativeShowToast(String text);
}
