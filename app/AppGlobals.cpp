/*
 * Turns the device's pixel size into the proportions and design width that layout code reads from
 * globals. The values set here are placeholders until computeScreenMetrics has run.
 */
#include "app/AppGlobals.h"

#include <cmath>

float winWidth = 0;
float winHeight = 0;
float desWidth = 615;
float desHeight = 800;
float desAspect = 0;
float winAspect = 0;
engine::Size aspect;
std::int32_t whatCcbMode = -1;
engine::Dictionary* aniDic = nullptr;

namespace app {

void computeScreenMetrics(float deviceWidth, float deviceHeight)
{
    winWidth = deviceWidth;
    winHeight = deviceHeight;
    desWidth = 615;
    desHeight = 800;
    aspect = engine::Size(0, 0);
    bool portrait = desHeight > desWidth;
    desAspect = portrait ? desHeight / desWidth : desWidth / desHeight;
    float shortSide = portrait ? winWidth : winHeight;
    float longSide = portrait ? winHeight : winWidth;
    // A surface without a size has no proportions; the design's own width is the safe answer.
    winAspect = shortSide > 0 && longSide > 0 ? longSide / shortSide : desAspect;
    // Works out as design height over window proportion: a 1080 x 1920 screen gives 800 / 1.778,
    // so 450 design units.
    aspect.width = desAspect / winAspect * desWidth;
    if (!std::isfinite(aspect.width))
        aspect.width = desWidth;
}

} // namespace app
