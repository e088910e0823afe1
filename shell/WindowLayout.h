#pragma once
// How a phone-shaped scene sits in a desktop window: the window's first size
// on the display at hand, and the frame of the design's aspect inside a window
// of any size, with bars on the two free sides.

namespace shell {

struct PixelRect {
    int x = 0; // from the left
    int y = 0; // from the bottom, as GL counts
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

class WindowLayout {
public:
    // The largest rectangle of the design's aspect inside a drawable of the
    // given size, centred, in whole pixels; empty for an empty drawable.
    static PixelRect letterbox(PixelSize design, PixelSize drawable);
    // The first window size when none was asked for: the design size scaled by
    // the display's density (dots per inch over 96, never below 1), then
    // shrunk at the design's aspect to at most 90 % of the usable area. An
    // unknown density (0) counts as 96, an unknown area (0) as no limit.
    static PixelSize initialSize(PixelSize design, float dotsPerInch, PixelSize usable);
    // The density a desktop asks for with its scale factor (GDK_SCALE: a whole
    // number, 2 on a HiDPI GNOME session under X), as dots per inch; 0 when the
    // text is missing or no such factor.
    static float densityOfScale(const char* scale);
};

} // namespace shell
