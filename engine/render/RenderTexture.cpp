/*
 * Draws nodes into a texture through the renderer and shows that texture with a child sprite.
 * begin makes the texture the renderer's target and end takes it off again; m_begun tells clear
 * and drawNode whether to join a pass already open or to open and close their own. Without a
 * renderer a clear writes its colour straight into the texture's pixels.
 */
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneRevision.h"

#include "engine/app/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

RenderTexture* RenderTexture::create(int width, int height)
{
    // createFilled takes a size of 0, so that case has to be refused here.
    if (width < 1 || height < 1)
        return nullptr;
    Texture2D* texture = Texture2D::createFilled(width, height, { 0, 0, 0, 0 });
    if (!texture)
        return nullptr;
    auto* rt = new RenderTexture;
    rt->init();
    rt->m_texture = texture;
    rt->m_sprite = Sprite::createWithTexture(texture);
    rt->m_sprite->setAnchorPoint({ 0, 0 });
    rt->addChild(rt->m_sprite.get());
    rt->setContentSize(texture->getContentSize());
    rt->setAnchorPoint({ 0.5f, 0.5f });
    rt->autorelease();
    return rt;
}

void RenderTexture::begin()
{
    // A second begin changes nothing, so passes on one picture do not nest and a single end closes
    // them.
    if (m_begun)
        return;
    m_begun = true;
    if (Renderer* renderer = Director::get().getRenderer())
        renderer->pushRenderTarget(m_texture.get());
}

void RenderTexture::beginWithClear(float r, float g, float b, float a)
{
    begin();
    Color4F color { r, g, b, a };
    if (Renderer* renderer = Director::get().getRenderer()) {
        renderer->clearRenderTarget(color);
        return;
    }
    // Clamped first so that the cast cannot wrap: 0.5 gives 127.5, rounded to 128, and 1.7 gives
    // 255.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    std::vector<std::uint8_t> pixels(m_texture->getPixels().size());
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = byte(r);
        pixels[i + 1] = byte(g);
        pixels[i + 2] = byte(b);
        pixels[i + 3] = byte(a);
    }
    m_texture->setPixels(std::move(pixels));
}

void RenderTexture::end()
{
    if (!m_begun)
        return;
    m_begun = false;
    if (Renderer* renderer = Director::get().getRenderer())
        renderer->popRenderTarget();
}

void RenderTexture::clear(float r, float g, float b, float a)
{
    noteChange();
    // Read before beginWithClear sets m_begun: a pass the caller opened must stay open for further
    // drawing.
    bool wasBegun = m_begun;
    beginWithClear(r, g, b, a);
    if (!wasBegun)
        end();
}

void RenderTexture::drawNode(Node* node)
{
    noteChange();
    if (!node)
        return;
    bool wasBegun = m_begun;
    begin();
    if (Renderer* renderer = Director::get().getRenderer())
        node->visit(*renderer, AffineTransform::identity(), 1.0f);
    if (!wasBegun)
        end();
}

bool RenderTexture::saveToFile(const std::string& path) const
{
    std::string target = path;
    // Tested before front(), which is undefined on an empty string.
    if (target.empty())
        return false;
    if (target.front() != '/')
        target = FileUtils::get().writablePath() + target;
    else
        target = FileUtils::get().mapDevicePath(target);
    return m_texture->saveToPNG(target);
}

} // namespace engine
