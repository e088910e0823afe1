#pragma once
// The process-wide screen metrics and scene-file globals, written once at launch and read afterwards.

#include "engine/base/Values.h"
#include "engine/math/Geometry.h"

#include <cstdint>

// Device screen size in pixels.
extern float winWidth;
extern float winHeight;
// Design size: 615 x 800.
extern float desWidth;
extern float desHeight;
// Design and window proportions, both taken long side over short side of the design.
extern float desAspect;
extern float winAspect;
// Width in design units that a window of the device's proportions has at the design height; height 0.
extern engine::Size aspect;
// The scene-file reader's asset mode.
extern std::int32_t whatCcbMode;
// Timeline cache of the scene-file wrapper: made at launch, never released.
extern engine::Dictionary* aniDic;

namespace app {

// Fills the metrics for a device screen of the given size in pixels.
void computeScreenMetrics(float deviceWidth, float deviceHeight);

} // namespace app
