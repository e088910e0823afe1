/*
 * Pure arithmetic for fitting the design's aspect to a window or display, with no state and no
 * windowing calls. Sizes are worked out in floating point and rounded once at the end, with every
 * side kept at 1 or more.
 */
#include "WindowLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace shell {

PixelRect WindowLayout::letterbox(PixelSize design, PixelSize drawable)
{
    if (drawable.width <= 0 || drawable.height <= 0 || design.width <= 0 || design.height <= 0)
        return {};
    // Compared in integers: the wider side gets the bars.
    long long across = static_cast<long long>(drawable.width) * design.height;
    // Cross-multiplying avoids division. For 615x800 in 1920x1080, across is 1536000 and down
    // 664200, so the height fills, the width is 830 and x is 545.
    long long down = static_cast<long long>(drawable.height) * design.width;
    PixelRect frame;
    if (across > down) {
        frame.height = drawable.height;
        frame.width = static_cast<int>(std::lround(static_cast<double>(drawable.height) * design.width / design.height));
    } else {
        frame.width = drawable.width;
        frame.height = static_cast<int>(std::lround(static_cast<double>(drawable.width) * design.height / design.width));
    }
    // Rounding could give 0 in a very thin drawable.
    frame.width = std::clamp(frame.width, 1, drawable.width);
    frame.height = std::clamp(frame.height, 1, drawable.height);
    frame.x = (drawable.width - frame.width) / 2;
    frame.y = (drawable.height - frame.height) / 2;
    return frame;
}

PixelSize WindowLayout::initialSize(PixelSize design, float dotsPerInch, PixelSize usable)
{
    double scale = dotsPerInch > 0 ? std::max(1.0, static_cast<double>(dotsPerInch) / 96.0) : 1.0;
    double width = design.width * scale;
    double height = design.height * scale;
    if (usable.width > 0 && usable.height > 0) {
        // At 192 dpi 615x800 becomes 1230x1600; a 1920x1080 area then gives fit 0.6075 and a
        // 747x972 window.
        double fit = std::min({ 1.0, 0.9 * usable.width / width, 0.9 * usable.height / height });
        width *= fit;
        height *= fit;
    }
    return { std::max(1, static_cast<int>(std::lround(width))), std::max(1, static_cast<int>(std::lround(height))) };
}

float WindowLayout::densityOfScale(const char* scale)
{
    if (!scale || !*scale)
        return 0;
    char* end = nullptr;
    long factor = std::strtol(scale, &end, 10);
    // Text after the number fails, so "1.5" and "2x" give 0, as does text without digits; "2"
    // gives 192.
    if (*end != '\0' || factor < 1 || factor > 8)
        return 0;
    return 96.0f * static_cast<float>(factor);
}

} // namespace shell
