// Labels drawn from a shared page show, pixel for pixel, what they showed from pictures of their own.
#include "ShellFixture.h"

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "engine/text/LabelAtlas.h"
#include "engine/text/LabelTTF.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr Color4B backdrop { 30, 40, 70, 255 };

struct Look {
    const char* name;
    const char* text;
    float fontSize;
    Size dimensions;
    float scale;
    float rotation;
    Color3B colour;
};

// Each label drawn from a page has a twin with a picture of its own at the very same place; one
// frame shows the labels, the next their twins, and the two must not differ in a single pixel.
class GLLabelAtlasTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        scene = Scene::create();
        scene->addChild(ColorLayer::create(backdrop, 615, 800));
        Director::get().runWithScene(scene.get());
    }
    void TearDown() override
    {
        LabelAtlas::share(nullptr);
        ShellFixture::TearDown();
    }
    LabelTTF* make(const Look& look, Vec2 at)
    {
        LabelTTF* label = LabelTTF::create(look.text, "ccb/fonts/GodoM.ttf", look.fontSize, look.dimensions,
            TextHAlignment::Center, TextVAlignment::Center);
        label->setScale(look.scale);
        label->setRotation(look.rotation);
        label->setColor(look.colour);
        label->setPosition(at);
        scene->addChild(label);
        labels.push_back(label);
        return label;
    }
    // A label as labels were before pages: an atlas whose pages take nothing gives it a texture of its own.
    LabelTTF* makeOwn(const Look& look, Vec2 at)
    {
        LabelAtlas::share(LabelAtlas::create(1));
        LabelTTF* label = make(look, at);
        label->getTexture();
        LabelAtlas::share(nullptr);
        labels.pop_back();
        twins.push_back(label);
        return label;
    }
    struct Difference {
        int pixels = 0; // that differ at all
        int most = 0; // the largest step of a channel
    };
    // The window with the labels shown, then with their twins shown.
    Difference differing()
    {
        auto showTwins = [&](bool on) {
            for (LabelTTF* label : labels)
                label->setVisible(!on);
            for (LabelTTF* twin : twins)
                twin->setVisible(on);
        };
        showTwins(false);
        draw();
        const std::vector<std::uint8_t> shown = pixels;
        showTwins(true);
        draw();
        Difference difference;
        for (std::size_t i = 0; i < shown.size(); i += 4) {
            int most = 0;
            for (std::size_t c = 0; c < 4; ++c)
                most = std::max(most, std::abs(shown[i + c] - pixels[i + c]));
            difference.pixels += most > 0;
            difference.most = std::max(difference.most, most);
        }
        return difference;
    }
    // Pixels of the last frame that are not the backdrop, around `at`.
    int inkAround(Vec2 at, float reach) const
    {
        int ink = 0;
        for (float y = std::max(0.0f, at.y - reach); y < std::min(800.0f, at.y + reach); ++y)
            for (float x = std::max(0.0f, at.x - reach); x < std::min(615.0f, at.x + reach); ++x)
                ink += this->at(x, y) != backdrop;
        return ink;
    }
    RefPtr<Scene> scene;
    std::vector<LabelTTF*> labels;
    std::vector<LabelTTF*> twins;
};

// Upright and one to one, at odd fractions of a pixel so that smooth sampling blends neighbouring
// pixels, edges included; the last one's height cuts its glyphs, so that ink meets its edges.
const Look upright[] = {
    { "plain", "Memo 12", 20, {}, 1, 0, { 255, 255, 255 } },
    { "tinted", "07:30 AM", 24, {}, 1, 0, { 255, 180, 90 } },
    { "Korean", "알람 시계", 26, {}, 1, 0, { 255, 255, 255 } },
    { "wrapped in dimensions", "Tap to note the time", 18, Size(90.5f, 70), 1, 0, { 255, 255, 255 } },
    { "cut by its dimensions", "Memo", 30, Size(90, 20), 1, 0, { 255, 255, 255 } },
};
const Look transformed[] = {
    { "scaled up", "07:30 AM", 24, {}, 1.7f, 0, { 255, 180, 90 } },
    { "scaled down", "알람 시계", 26, {}, 0.6f, 0, { 255, 255, 255 } },
    { "turned", "アラーム", 22, {}, 1.3f, 30, { 200, 255, 200 } },
    { "wrapped and turned", "Tap to note the time", 18, Size(90.5f, 70), 1, -12, { 255, 255, 255 } },
    { "cut, scaled and turned", "Memo", 30, Size(90, 20), 2.3f, 10, { 255, 255, 255 } },
};

// Side by side in rows.
Vec2 placeOf(std::size_t i)
{
    return { 160.61f + 260 * static_cast<float>(i % 2), 90.37f + 150 * static_cast<float>(i / 2) };
}

TEST_F(GLLabelAtlasTest, UprightLabelsOnOnePageDrawExactlyAsFromPicturesOfTheirOwn)
{
    for (std::size_t i = 0; i < std::size(upright); ++i) {
        make(upright[i], placeOf(i));
        makeOwn(upright[i], placeOf(i));
        EXPECT_NE(twins.back()->getTexture(), labels.back()->getTexture()) << upright[i].name;
    }
    for (LabelTTF* label : labels)
        EXPECT_EQ(label->getTexture(), labels.front()->getTexture()) << "one page for every label";
    EXPECT_EQ(differing().pixels, 0);
    for (std::size_t i = 0; i < std::size(upright); ++i)
        EXPECT_GT(inkAround(placeOf(i), 40), 50) << upright[i].name;

    // A new text goes to GL as its place on the page alone, the page's other pixels staying as they are.
    Look changed = upright[1];
    changed.text = "11:45 PM";
    labels[1]->setString(changed.text);
    scene->removeChild(twins[1]);
    twins.erase(twins.begin() + 1);
    makeOwn(changed, placeOf(1));
    EXPECT_EQ(differing().pixels, 0) << "after a new text";
    EXPECT_EQ(labels[1]->getTexture(), labels.front()->getTexture());

    // A new context has no page: it goes again whole, from the pixels the page keeps.
    shell::Shell::get().recreateContext();
    EXPECT_EQ(differing().pixels, 0) << "after a new context";
    EXPECT_GT(inkAround(placeOf(0), 40), 50);
}

// Scaled or turned, a page's coordinates round otherwise than a small picture's: a blend between two
// pixels may come out a step apart, but never more, edges included.
TEST_F(GLLabelAtlasTest, ScaledAndTurnedLabelsDrawAsFromPicturesOfTheirOwnToARoundingStep)
{
    int ink = 0;
    for (std::size_t i = 0; i < std::size(transformed); ++i) {
        make(transformed[i], placeOf(i));
        makeOwn(transformed[i], placeOf(i));
    }
    const Difference difference = differing();
    for (std::size_t i = 0; i < std::size(transformed); ++i)
        ink += inkAround(placeOf(i), 70);
    EXPECT_LE(difference.most, 1);
    EXPECT_LT(difference.pixels, ink / 50) << ink << " pixels of ink";
}

TEST_F(GLLabelAtlasTest, ALabelTooBigForAPageStillDraws)
{
    const Look wide { "wide", "WWWWWWWWWWWWWWWWWWWWWWWWW", 24, {}, 0.5f, 7, { 255, 255, 255 } };
    LabelTTF* label = make(wide, { 300.3f, 400.6f });
    ASSERT_GT(label->getContentSize().width, static_cast<float>(LabelAtlas::shared()->pageSize()));
    LabelTTF* own = makeOwn(wide, { 300.3f, 400.6f });
    EXPECT_EQ(differing().pixels, 0);
    EXPECT_NE(label->getTexture(), own->getTexture());
    EXPECT_EQ(label->getTexture()->getContentSize(), label->getContentSize());
    label->setVisible(true);
    own->setVisible(false);
    draw();
    EXPECT_GT(inkAround({ 300.3f, 400.6f }, 140), 200);
}

} // namespace
