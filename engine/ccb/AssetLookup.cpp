/*
 * Turns stored picture names into cache keys and finds the sprite frame or texture behind them. A
 * failed lookup is logged and gives null, so callers choose their own substitute. Texture lookups
 * try the texture cache first; after that the asset mode decides between reading a picture file
 * and drawing a cached sprite frame into a new texture.
 */
#include "engine/ccb/AssetLookup.h"

#include "engine/platform/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

namespace {
constexpr const char* logTag = "SceneReader";
constexpr std::size_t frameCut = 11;
constexpr std::size_t textureCut = 15;

std::string cut(const std::string& name, std::size_t count)
{
    // A name no longer than the cut gives an empty key: the 11 characters of "Resources1/" leave
    // nothing, and the lookups treat that as not found.
    return name.size() > count ? name.substr(count) : std::string();
}
}

std::string spriteFrameKey(int assetMode, const std::string& storedName)
{
    return assetMode == appAssetMode ? cut(storedName, frameCut) : storedName;
}

std::string textureKey(int assetMode, const std::string& rootPath, const std::string& storedName)
{
    std::string path = rootPath + storedName;
    return assetMode == appAssetMode ? cut(path, textureCut) : path;
}

SpriteFrame* lookupSpriteFrame(int assetMode, const std::string& storedName)
{
    const std::string key = spriteFrameKey(assetMode, storedName);
    SpriteFrame* frame = key.empty() ? nullptr : SpriteFrameCache::get().spriteFrameByName(key);
    if (!frame)
        logMessage(LogPriority::Warn, logTag,
            "no sprite frame '%s' (stored as '%s') in the sprite-frame cache; load its sheet before the scene file", key.c_str(),
            storedName.c_str());
    return frame;
}

Texture2D* lookupTexture(int assetMode, const std::string& rootPath, const std::string& storedName)
{
    const std::string key = textureKey(assetMode, rootPath, storedName);
    if (key.empty()) {
        logMessage(LogPriority::Warn, logTag, "texture name '%s' is too short to name a picture", storedName.c_str());
        return nullptr;
    }
    if (Texture2D* texture = TextureCache::get().textureForKey(key))
        return texture;
    // In the other modes the key is a picture path, so a failed read ends the lookup without
    // trying the sprite frames.
    if (assetMode != appAssetMode) {
        Texture2D* texture = TextureCache::get().addImage(key);
        if (!texture)
            logMessage(LogPriority::Warn, logTag, "cannot read the picture '%s'", key.c_str());
        return texture;
    }
    SpriteFrame* frame = SpriteFrameCache::get().spriteFrameByName(key);
    if (!frame) {
        logMessage(LogPriority::Warn, logTag, "no texture or sprite frame '%s' (stored as '%s')", key.c_str(),
            storedName.c_str());
        return nullptr;
    }
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    const Size size = frame->getOriginalSize();
    RenderTexture* canvas = RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!sprite || !canvas) {
        logMessage(LogPriority::Warn, logTag, "cannot draw the sprite frame '%s' into a texture", key.c_str());
        return nullptr;
    }
    // Anchor and position at zero put the sprite's corner on the canvas origin, so the drawing
    // lines up with a canvas of the frame's original size.
    sprite->setAnchorPoint({ 0, 0 });
    sprite->setPosition({ 0, 0 });
    canvas->drawNode(sprite);
    Texture2D* texture = canvas->getTexture();
    // Stored under the same key that textureForKey is asked for above, so later lookups find the
    // drawn texture instead of drawing it again.
    TextureCache::get().addTexture(texture, key);
    return texture;
}

} // namespace engine
