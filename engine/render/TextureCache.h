#pragma once
// Pictures by name: each file is decoded once and shared by every sprite that shows it.

#include "engine/base/RefPtr.h"
#include "engine/render/PicturePrefetch.h"
#include "engine/render/Texture2D.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

class TextureCache {
public:
    using Decoder = PicturePrefetch::Decoder;

    static TextureCache& get();

    // Keyed by the name as given; the file is found through FileUtils. Null
    // (and nothing cached) when the picture cannot be read. A file prefetched
    // is taken from there (waiting for its decode if it still runs).
    Texture2D* addImage(const std::string& path);
    // Starts decoding these files on a few worker threads, so that addImage
    // finds them decoded; names already cached or prefetched are skipped.
    // Nothing is cached until addImage: an unclaimed decode is only dropped.
    void prefetch(const std::vector<std::string>& paths);
    // Started and not claimed by addImage yet.
    std::size_t prefetchesPending() const { return m_prefetch.pending(); }
    Texture2D* textureForKey(const std::string& key) const;
    // Retains the texture under the key, replacing what was there.
    void addTexture(Texture2D* texture, const std::string& key);
    void removeTextureForKey(const std::string& key);
    void removeTexture(Texture2D* texture);
    // Also drops the prefetches, waiting for the decodes under way.
    void removeAllTextures();
    // Reads every file-backed picture again (after a lost GL context every
    // texture is uploaded again anyway; this also picks up changed files).
    void reloadAllTextures();
    std::size_t count() const { return m_textures.size(); }
    // What decodes a file, for addImage and on the prefetch workers; empty for DecodedPicture::read.
    void setDecoder(Decoder decoder);

private:
    TextureCache() = default;
    std::map<std::string, RefPtr<Texture2D>> m_textures;
    Decoder m_decoder;
    // Destroyed first: its workers end before the textures and the decoder go.
    PicturePrefetch m_prefetch;
};

} // namespace engine
