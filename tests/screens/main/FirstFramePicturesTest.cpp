// The pictures listed for prefetching before the main screen are the ones its build asks the texture cache for.
#include "MainScreenFixture.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/BMFontConfiguration.h"

#include <map>
#include <mutex>
#include <set>

TEST_F(MainScreenFixture, FirstFramePicturesAreTheOnesTheScreenLoadsEachDecodedOnce)
{
    // Fonts and sheets read by an earlier test would not ask for their pictures again.
    engine::BMFontConfiguration::purge();
    engine::SpriteFrameCache::get().removeSpriteFrames();
    engine::TextureCache& cache = engine::TextureCache::get();
    std::mutex mutex;
    std::map<std::string, int> decodes;
    // Whatever fails below, no later test decodes through this test's counter.
    struct DecoderReset {
        ~DecoderReset()
        {
            engine::TextureCache::get().removeAllTextures();
            engine::TextureCache::get().setDecoder({});
        }
    } reset;
    cache.setDecoder([&](const std::string& path, std::stop_token) {
        {
            std::lock_guard lock(mutex);
            ++decodes[path];
        }
        return engine::DecodedPicture::read(path);
    });

    const std::vector<std::string> pictures = alarmTitle::firstFramePictures();
    cache.prefetch(pictures);
    ASSERT_EQ(cache.prefetchesPending(), pictures.size());
    alarmTitle* main = build();
    ASSERT_NE(main, nullptr);
    // Every prefetch was claimed: the names lead to the files the screen reads.
    EXPECT_EQ(cache.prefetchesPending(), 0u);
    std::set<engine::Texture2D*> listed;
    for (const std::string& name : pictures) {
        engine::Texture2D* texture = cache.textureForKey(name);
        ASSERT_NE(texture, nullptr) << name;
        listed.insert(texture);
        std::lock_guard lock(mutex);
        EXPECT_EQ(decodes[texture->getPath()], 1) << name;
    }
    // And nothing the first frame needs of the sheet and the fonts is missing from the list.
    engine::SpriteFrame* frame = engine::SpriteFrameCache::get().spriteFrameByName("scrollBar.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(listed.count(frame->getTexture()));
    for (const char* font : { "ccb/fonts/godoWeek.fnt", "ccb/fonts/godo80number.fnt" }) {
        const engine::BMFontConfiguration* configuration = engine::BMFontConfiguration::forFile(font);
        ASSERT_NE(configuration, nullptr) << font;
        for (const auto& page : configuration->pages)
            EXPECT_TRUE(listed.count(page.get())) << font;
    }
}
