#pragma once
// Pictures by name: each file is decoded once and shared by every sprite that shows it.

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

#include <map>
#include <string>

namespace engine {

class TextureCache {
public:
    static TextureCache& get();

    // Keyed by the name as given; the file is found through FileUtils. Null
    // (and nothing cached) when the picture cannot be read.
    Texture2D* addImage(const std::string& path);
    Texture2D* textureForKey(const std::string& key) const;
    // Retains the texture under the key, replacing what was there.
    void addTexture(Texture2D* texture, const std::string& key);
    void removeTextureForKey(const std::string& key);
    void removeTexture(Texture2D* texture);
    void removeAllTextures();
    // Reads every file-backed picture again (after a lost GL context every
    // texture is uploaded again anyway; this also picks up changed files).
    void reloadAllTextures();
    std::size_t count() const { return m_textures.size(); }

private:
    TextureCache() = default;
    std::map<std::string, RefPtr<Texture2D>> m_textures;
};

} // namespace engine
