/*
 * Finds nodes by tag and changes labels and sprites without the caller checking what it got.
 * childOf passes null on, and dynamic_cast turns null or a wrong type into null, so lookups can be
 * nested and handed straight to setLabel or showFrame. Both showFrame and spriteFromSheet run
 * names through frameKey before asking the frame cache.
 */
#include "screens/main/MainScreenNodes.h"

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/text/LabelBMFont.h"
#include "engine/text/LabelTTF.h"

namespace mainscreen {

namespace {
constexpr const char* sheetPrefix = "ccb/Resources1/";
}

engine::Node* childOf(engine::Node* node, int tag)
{
    return node ? node->getChildByTag(tag) : nullptr;
}

void setLabel(engine::Node* node, const std::string& text)
{
    if (auto* bm = dynamic_cast<engine::LabelBMFont*>(node))
        bm->setString(text);
    else if (auto* ttf = dynamic_cast<engine::LabelTTF*>(node))
        ttf->setString(text);
}

std::string labelText(engine::Node* node)
{
    if (auto* bm = dynamic_cast<engine::LabelBMFont*>(node))
        return bm->getString();
    if (auto* ttf = dynamic_cast<engine::LabelTTF*>(node))
        return ttf->getString();
    return {};
}

void showFrame(engine::Node* node, const std::string& frameName)
{
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::get().spriteFrameByName(frameKey(frameName)); sprite && frame)
        sprite->setDisplayFrame(frame);
}

std::string frameKey(const std::string& picture)
{
    const std::string prefix = sheetPrefix;
    // compare looks at no more than prefix.size() characters, so a shorter name simply differs and
    // is kept; "ccb/Resources1/scrollBar.png" becomes "scrollBar.png".
    return picture.compare(0, prefix.size(), prefix) == 0 ? picture.substr(prefix.size()) : picture;
}

engine::Sprite* spriteFromSheet(const std::string& picture)
{
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::get().spriteFrameByName(frameKey(picture)))
        return engine::Sprite::createWithSpriteFrame(frame);
    return engine::Sprite::create();
}

} // namespace mainscreen
