#include "screens/CharacterPicture.h"

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace screens {

namespace {
// The Java part saves chosen pictures beside the recordings, in the phone's form of the path.
constexpr const char* characterFolder = "/sdcard/.tovilo_alarm/";
}

void showCharacterPicture(engine::Sprite* character, const std::string& name)
{
    engine::Texture2D* picture = engine::TextureCache::get().addImage(characterFolder + name + ".png");
    if (!character || !picture)
        return;
    const engine::Size size = picture->getContentSize();
    character->setDisplayFrame(engine::SpriteFrame::createWithTexture(picture, engine::Rect(0, 0, size.width, size.height)));
}

} // namespace screens
