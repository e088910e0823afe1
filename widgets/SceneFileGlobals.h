#pragma once
// The scene-file wrapper's process-wide settings: the timeline cache and the reader's asset mode.
//
// The app creates them at launch (its globals `aniDic` and `whatCcbMode`) and
// hands them over here with setTimelineCache / setCcbAssetMode, so that the
// widget kit never needs the app. Until then the kit uses its own empty cache
// and mode -1, which is what the app sets anyway.

#include "engine/base/Values.h"

// The cache of prepared timeline actions, keyed by file name (+ "_r" for reversed runs). Never null.
engine::Dictionary* timelineCache();
// Makes `cache` the one every later load uses (retained for the life of the process).
void setTimelineCache(engine::Dictionary* cache);

int ccbAssetMode();
void setCcbAssetMode(int mode);
