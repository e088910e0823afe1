/*
 * Turns picture names into shared textures: addImage looks in the map first, then claims a
 * prefetched decode, and otherwise decodes on the calling thread. The map is keyed by the name as
 * given, while prefetches go by resolved path, so addImage and prefetch both resolve through
 * FileUtils to meet on the same file.
 */
#include "engine/render/TextureCache.h"

#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
DecodedPicture readFile(const std::string& path, std::stop_token)
{
    return DecodedPicture::read(path);
}
}

TextureCache& TextureCache::get()
{
    static TextureCache instance;
    return instance;
}

Texture2D* TextureCache::addImage(const std::string& path)
{
    if (Texture2D* cached = textureForKey(path))
        return cached;
    const std::string file = FileUtils::get().fullPathForFilename(path);
    std::optional<DecodedPicture> picture = m_prefetch.claim(file);
    if (!picture)
        picture = m_decoder ? m_decoder(file, {}) : readFile(file, {});
    Texture2D* texture = Texture2D::createWithDecoded(file, std::move(*picture));
    if (!texture)
        return nullptr;
    // Stored only after creation succeeded, so a failed picture is tried again on the next call.
    // Two spellings of one file get an entry and a texture each.
    m_textures[path] = texture;
    return texture;
}

void TextureCache::prefetch(const std::vector<std::string>& paths)
{
    DecodedPicture::prepareReaders();
    for (const std::string& path : paths) {
        if (!textureForKey(path))
            m_prefetch.start(FileUtils::get().fullPathForFilename(path), m_decoder ? m_decoder : Decoder(readFile));
    }
}

void TextureCache::setDecoder(Decoder decoder)
{
    m_decoder = std::move(decoder);
}

Texture2D* TextureCache::textureForKey(const std::string& key) const
{
    auto found = m_textures.find(key);
    return found == m_textures.end() ? nullptr : found->second.get();
}

void TextureCache::addTexture(Texture2D* texture, const std::string& key)
{
    if (!texture)
        return;
    m_textures[key] = texture;
}

void TextureCache::removeTextureForKey(const std::string& key)
{
    m_textures.erase(key);
}

void TextureCache::removeTexture(Texture2D* texture)
{
    // addTexture can put one texture under several keys, so the walk goes on after a match, from
    // the iterator erase returns.
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second.get() == texture)
            it = m_textures.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAllTextures()
{
    m_prefetch.clear();
    m_textures.clear();
}

void TextureCache::reloadAllTextures()
{
    for (auto& [key, texture] : m_textures)
        texture->reload();
}

} // namespace engine
