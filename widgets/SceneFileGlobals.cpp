/*
 * Keeps two process-wide values behind accessors, creating an empty cache on first use if none was
 * installed.
 */
#include "SceneFileGlobals.h"

namespace {
engine::Dictionary* installedCache = nullptr;
int assetMode = -1;
}

engine::Dictionary* timelineCache()
{
    // Lives as long as the process, like the app's own cache.
    if (!installedCache)
        installedCache = new engine::Dictionary;
    return installedCache;
}

void setTimelineCache(engine::Dictionary* cache)
{
    // Installing the current cache again returns early, so its reference count is not raised
    // twice.
    if (!cache || cache == installedCache)
        return;
    cache->retain();
    if (installedCache)
        installedCache->release();
    installedCache = cache;
}

int ccbAssetMode()
{
    return assetMode;
}

void setCcbAssetMode(int mode)
{
    assetMode = mode;
}
