#pragma once
// How the scene reader turns the picture names stored in a scene file into sprite frames and textures.
//
// Asset mode -1 (the app's): a stored frame name loses its first 11
// characters ("Resources1/scrollBar.png" → frame "scrollBar.png"); a stored
// texture name is put after the root path and the first 15 characters of the
// result are cut ("ccb/" + "Resources1/scrollBar.png" → "scrollBar.png"). A
// texture missing from the texture cache is drawn from the sprite frame of
// that name into an off-screen picture, which is then cached under the name.
// Any other mode uses the names as stored: frames by their stored name,
// textures as picture files under the root path.

#include <string>

namespace engine {

class SpriteFrame;
class Texture2D;

constexpr int appAssetMode = -1;

std::string spriteFrameKey(int assetMode, const std::string& storedName);
std::string textureKey(int assetMode, const std::string& rootPath, const std::string& storedName);
// Null (and logged) when the cache has no such frame.
SpriteFrame* lookupSpriteFrame(int assetMode, const std::string& storedName);
// Null (and logged) when neither the texture cache nor the sprite-frame cache knows the name.
Texture2D* lookupTexture(int assetMode, const std::string& rootPath, const std::string& storedName);

} // namespace engine
