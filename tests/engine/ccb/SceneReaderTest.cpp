/*
 * Tests the way from a scene file's JSON text to a node tree, and the lookup of the asset names
 * such files store. Most tests write files below "ccb/", read them and check either the tree or,
 * for a refused file, the null result together with lastError() and the log. A fault in the
 * structure or the values ends the read, while a sprite frame that is not found or a field that is
 * not known leaves a log line and the read goes on. Nested files bring their own manager, but
 * their nodes count towards the depth limit of the outer file.
 */
#include "SceneFixture.h"

#include "engine/ccb/AssetLookup.h"
#include "engine/ccb/SceneReader.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelBMFont.h"
#include "engine/text/LabelTTF.h"
#include "engine/ui/ControlButton.h"

using namespace engine;

namespace {

class SceneReaderTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        writePicture("ccb/fonts/digits_0.png", 64, 64);
        writeText("ccb/fonts/digits.fnt",
            "info face=\"Test\" size=32\ncommon lineHeight=30 base=24 scaleW=64 scaleH=64 pages=1\n"
            "page id=0 file=\"digits_0.png\"\nchars count=1\n"
            "char id=48 x=0 y=0 width=10 height=20 xoffset=1 yoffset=4 xadvance=12 page=0 chnl=15\n");
    }
    // Gives null when the file is refused. No scene holds the tree here, so callers keep it in a
    // RefPtr. The reader is gone on return; a test that needs lastError() makes its own.
    Node* read(const std::string& name)
    {
        SceneReader reader;
        return reader.readNodeGraphFromFile(name);
    }
};

// Each child of the root has its own tag, by which the test finds it. Tag 1 comes again on a
// grandchild below tag 10, to show that the two are not mixed up. Pairs such as the size [30, 40]
// hold two different numbers, so swapped axes would fail the checks.
const char* everyType = R"({
  "format": "zarvid-scene", "version": 1,
  "root": { "type": "Node", "size": [615, 800], "children": [
    { "type": "Node", "tag": 1, "z": 3, "position": [10, 20], "anchor": [0.25, 0.75], "size": [30, 40],
      "scale": [2, 3], "rotation": 45, "visible": false, "opacity": 128, "color": [1, 2, 3],
      "ignoreAnchor": true, "cascadeOpacity": true },
    { "type": "Sprite", "tag": 2, "frame": "Resources1/dot.png", "sheet": "Resources1.plist", "flipX": true, "scale": 0.5 },
    { "type": "Sprite", "tag": 3, "texture": "Resources1/dot.png" },
    { "type": "ColorLayer", "tag": 4, "color": [10, 20, 30], "opacity": 40, "size": [100, 50] },
    { "type": "Layer", "tag": 5 },
    { "type": "LabelTTF", "tag": 6, "text": "Hello", "font": "fonts/GodoM.ttf", "fontSize": 18,
      "dimensions": [200, 0], "hAlign": "center", "vAlign": "bottom" },
    { "type": "LabelBMFont", "tag": 7, "text": "00", "fnt": "fonts/digits.fnt", "hAlign": "right" },
    { "type": "Scale9Sprite", "tag": 8, "frame": "Resources1/dot.png", "capInsets": [2, 2, 4, 4], "preferredSize": [80, 30] },
    { "type": "ControlButton", "tag": 9, "title": "OK", "fontSize": 20, "titleColor": [0, 0, 255],
      "background": "Resources1/dot.png", "backgroundHighlighted": "Resources1/dot2.png",
      "preferredSize": [120, 44], "enabled": false },
    { "type": "Node", "tag": 10, "children": [ { "type": "Node", "tag": 1, "position": [5, 6] } ] }
  ] }
})";

TEST_F(SceneReaderTest, ReadsEveryNodeTypeWithItsProperties)
{
    // Frames are registered under their short names: the reader cuts the first 11 characters, the
    // length of "Resources1/", so "Resources1/dot.png" finds "dot.png".
    SpriteFrame* dot = addFrame("dot.png", 8, 10);
    SpriteFrame* dot2 = addFrame("dot2.png", 8, 10);
    writeText("ccb/every.ccbi", everyType);
    RefPtr<Node> root = read("ccb/every.ccbi");
    ASSERT_NE(root, nullptr) << logText();
    EXPECT_EQ(root->getContentSize(), Size(615, 800));
    // The root carries a manager even though this file has no timelines.
    EXPECT_NE(dynamic_cast<AnimationManager*>(root->getUserObject()), nullptr);
    ASSERT_EQ(root->getChildrenCount(), 10u);

    Node* plain = root->getChildByTag(1);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getZOrder(), 3);
    EXPECT_EQ(plain->getPosition(), Vec2(10, 20));
    EXPECT_EQ(plain->getAnchorPoint(), Vec2(0.25f, 0.75f));
    EXPECT_EQ(plain->getContentSize(), Size(30, 40));
    EXPECT_EQ(plain->getScaleX(), 2);
    EXPECT_EQ(plain->getScaleY(), 3);
    EXPECT_EQ(plain->getRotation(), 45);
    EXPECT_FALSE(plain->isVisible());
    EXPECT_EQ(plain->getOpacity(), 128);
    EXPECT_EQ(plain->getColor(), (Color3B { 1, 2, 3 }));
    EXPECT_TRUE(plain->isIgnoreAnchorPointForPosition());
    EXPECT_TRUE(plain->isCascadeOpacityEnabled());

    auto* framed = dynamic_cast<Sprite*>(root->getChildByTag(2));
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(framed->displayFrame(), dot);
    EXPECT_TRUE(framed->isFlipX());
    EXPECT_EQ(framed->getScaleX(), 0.5f);
    EXPECT_EQ(framed->getScaleY(), 0.5f);
    // The size comes from the 8 × 10 frame and does not include the scale of 0.5.
    EXPECT_EQ(framed->getContentSize(), Size(8, 10));

    auto* textured = dynamic_cast<Sprite*>(root->getChildByTag(3));
    ASSERT_NE(textured, nullptr);
    EXPECT_EQ(textured->getTexture(), TextureCache::get().textureForKey("dot.png"));

    auto* layer = dynamic_cast<ColorLayer*>(root->getChildByTag(4));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getColor4B(), (Color4B { 10, 20, 30, 40 }));
    EXPECT_EQ(layer->getContentSize(), Size(100, 50));
    EXPECT_NE(dynamic_cast<Layer*>(root->getChildByTag(5)), nullptr);

    auto* ttf = dynamic_cast<LabelTTF*>(root->getChildByTag(6));
    ASSERT_NE(ttf, nullptr);
    EXPECT_EQ(ttf->getString(), "Hello");
    EXPECT_EQ(ttf->getFontName(), "ccb/fonts/GodoM.ttf");
    EXPECT_EQ(ttf->getFontSize(), 18);
    EXPECT_EQ(ttf->getDimensions(), Size(200, 0));
    EXPECT_EQ(ttf->getHorizontalAlignment(), TextHAlignment::Center);
    EXPECT_EQ(ttf->getVerticalAlignment(), TextVAlignment::Bottom);

    auto* bm = dynamic_cast<LabelBMFont*>(root->getChildByTag(7));
    ASSERT_NE(bm, nullptr);
    EXPECT_EQ(bm->getFntFile(), "ccb/fonts/digits.fnt");
    EXPECT_EQ(bm->getContentSize(), Size(24, 30));
    EXPECT_EQ(bm->getAlignment(), TextHAlignment::Right);

    auto* nine = dynamic_cast<Scale9Sprite*>(root->getChildByTag(8));
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->getSpriteFrame(), dot);
    EXPECT_EQ(nine->getCapInsets(), Rect(2, 2, 4, 4));
    EXPECT_EQ(nine->getPreferredSize(), Size(80, 30));

    auto* button = dynamic_cast<ControlButton*>(root->getChildByTag(9));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTitleForState(ControlState::Normal), "OK");
    EXPECT_EQ(button->getPreferredSize(), Size(120, 44));
    EXPECT_FALSE(button->isEnabled());
    ASSERT_NE(button->getBackgroundSpriteForState(ControlState::Highlighted), nullptr);
    EXPECT_EQ(button->getBackgroundSpriteForState(ControlState::Highlighted)->getSpriteFrame(), dot2);

    Node* group = root->getChildByTag(10);
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->getChildByTag(1), nullptr);
    EXPECT_EQ(group->getChildByTag(1)->getPosition(), Vec2(5, 6));
    // An empty log shows that the reader knew every field in the text, since an unknown one would
    // leave a line.
    EXPECT_TRUE(m_log.empty()) << logText();
}

TEST_F(SceneReaderTest, AppendsTheExtensionToANameWithoutIt)
{
    writeText("ccb/short.ccbi", R"({"root": {"type": "Node", "tag": 7}})");
    RefPtr<Node> root = read("ccb/short");
    ASSERT_NE(root, nullptr) << logText();
    EXPECT_EQ(root->getTag(), 7);
}

TEST_F(SceneReaderTest, AMissingFrameGivesASpriteWithoutAPictureAndALogLine)
{
    writeText("ccb/missing.ccbi", R"({"root": {"type": "Node", "children": [
        {"type": "Sprite", "tag": 1, "frame": "Resources1/nothere.png"},
        {"type": "Sprite", "tag": 2, "frame": "short.png"}]}})");
    RefPtr<Node> root = read("ccb/missing.ccbi");
    ASSERT_NE(root, nullptr);
    auto* sprite = dynamic_cast<Sprite*>(root->getChildByTag(1));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->displayFrame(), nullptr);
    // The log quotes the key after the cut, not the name stored in the file.
    EXPECT_TRUE(logged("'nothere.png'")) << logText();
    // Names no longer than the cut give the empty key, which finds nothing.
    ASSERT_NE(dynamic_cast<Sprite*>(root->getChildByTag(2)), nullptr);
    EXPECT_EQ(dynamic_cast<Sprite*>(root->getChildByTag(2))->displayFrame(), nullptr);
}

TEST_F(SceneReaderTest, RefusesFilesItCannotReadWithALogLineNamingTheFault)
{
    // Each expected text is a piece of the message, so the wording around it may change. Some
    // pieces also pin down where the fault is reported: a child's bad position comes with its path
    // and tag, "root.children[0](tag 4)".
    struct Case {
        const char* text; // null: no file at all
        const char* expected;
    } cases[] = {
        { nullptr, "cannot be read" },
        { "{ \"root\": ", "not valid JSON" },
        { "[1, 2]", "one JSON object" },
        { R"({"format": "other", "root": {}})", "\"format\"" },
        { R"({"version": 2, "root": {}})", "version 2" },
        { R"({"timelines": []})", "\"root\"" },
        { R"({"root": {"type": "Gizmo"}})", "unknown node type 'Gizmo'" },
        { R"({"root": {"children": [{"tag": 4, "position": [1]}]}})", "root.children[0](tag 4): \"position\" must be [x, y]" },
        { R"({"root": {"tag": "one"}})", "\"tag\" must be a whole number" },
        { R"({"root": {"opacity": 300}})", "0..255" },
        { R"({"root": {"type": "SceneFile", "file": "x.ccb"}})", "root cannot be a nested" },
        { R"({"root": {"animations": {"in": {"position": [{"time": 0, "value": [0, 0]}]}}}})", "no timeline named 'in'" },
        { R"({"timelines": [{"name": "in"}, {"name": "in"}], "root": {}})", "used by another timeline" },
        { R"({"timelines": [{"name": "in", "next": "out"}], "root": {}})", "\"next\"" },
        { R"({"timelines": [{"name": "in"}], "autoPlay": "out", "root": {}})", "\"autoPlay\"" },
        { R"({"timelines": [{"name": "in"}], "root": {"animations": {"in": {"wobble": [{"time": 0, "value": 1}]}}}})",
            "'wobble' is not an animatable property" },
        { R"({"timelines": [{"name": "in"}], "root": {"animations": {"in": {"position": [{"time": 1, "value": [0, 0]},
            {"time": 0.5, "value": [1, 1]}]}}}})",
            "must not go back" },
        { R"({"timelines": [{"name": "in"}], "root": {"animations": {"in": {"opacity": [{"time": 0, "value": 10,
            "easing": "wobbly"}]}}}})",
            "unknown easing 'wobbly'" },
        { R"({"timelines": [{"name": "in"}], "root": {"animations": {"in": {"frame": [{"time": 0, "value": "a"}]}}}})",
            "only sprites" },
        { R"({"root": {"children": [{"type": "SceneFile", "file": "absent.ccb"}]}})", "nested scene file cannot be read" },
    };
    for (const Case& c : cases) {
        // Without this, a line from an earlier case, which names the same file, would satisfy the
        // log check at the end.
        m_log.clear();
        // The cases share one file name, so a null text has to delete what the case before it
        // wrote. In the first case there is nothing to delete, which std::filesystem::remove does
        // not treat as an error.
        if (c.text)
            writeText("ccb/bad.ccbi", c.text);
        else
            std::filesystem::remove(m_folder / "ccb/bad.ccbi");
        SceneReader reader;
        EXPECT_EQ(reader.readNodeGraphFromFile("ccb/bad.ccbi"), nullptr) << (c.text ? c.text : "no file");
        EXPECT_NE(reader.lastError().find(c.expected), std::string::npos) << reader.lastError();
        EXPECT_TRUE(logged("ccb/bad.ccbi")) << logText();
    }
}

TEST_F(SceneReaderTest, UnknownFieldsAreLoggedAndIgnored)
{
    writeText("ccb/extra.ccbi", R"({"root": {"type": "Node", "postion": [1, 2], "tag": 3}})");
    RefPtr<Node> root = read("ccb/extra.ccbi");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getTag(), 3);
    EXPECT_TRUE(logged("unknown field \"postion\"")) << logText();
}

TEST_F(SceneReaderTest, ANestedFileBringsItsOwnManagerUnderItsCcbiNameAndTakesTheOuterPlacement)
{
    // The two roots disagree: the inner file says tag 5 at [1, 1], the outer node says tag 2 at
    // [50, 60]. The outer values win, so the nested root is found by tag 2 below.
    writeText("ccb/inner.ccbi", R"({
      "timelines": [{"name": "spin", "duration": 1}],
      "autoPlay": "spin",
      "root": {"type": "Node", "tag": 5, "position": [1, 1], "children": [
        {"type": "Node", "tag": 1, "animations": {"spin": {"rotation": [
          {"time": 0, "value": 0}, {"time": 1, "value": 90}]}}}]}})");
    writeText("ccb/outer.ccbi", R"({"root": {"type": "Node", "children": [
        {"type": "SceneFile", "file": "inner.ccb", "tag": 2, "position": [50, 60]}]}})");
    RefPtr<Node> root = read("ccb/outer");
    ASSERT_NE(root, nullptr) << logText();
    Node* nested = root->getChildByTag(2);
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->getPosition(), Vec2(50, 60));
    auto* inner = dynamic_cast<AnimationManager*>(nested->getUserObject());
    ASSERT_NE(inner, nullptr);
    EXPECT_NE(inner, root->getUserObject());
    EXPECT_EQ(inner->getFileName(), "ccb/inner.ccbi");
    // The nested root takes the place of the SceneFile node, with no extra node between it and the
    // outer root.
    EXPECT_EQ(inner->getRootNode(), nested);
    // The nested file's own timeline started on load.
    EXPECT_EQ(inner->getRunningTimelineId(), 0);
    // Actions advance with the frames once the tree is in the scene. The 70 frames have to cover
    // the one second of "spin".
    m_scene->addChild(root.get());
    frames(70);
    EXPECT_NEAR(nested->getChildByTag(1)->getRotation(), 90, 0.01);
    EXPECT_EQ(inner->getLastCompletedTimelineName(), "spin");
}

TEST_F(SceneReaderTest, AFileThatIncludesItselfIsRefused)
{
    // The error expected is the one for depth. Each inclusion adds one level, since the nested
    // root replaces the node that names its file, so the endless nesting runs into the limit.
    writeText("ccb/loop.ccbi", R"({"root": {"children": [{"type": "SceneFile", "file": "loop.ccb"}]}})");
    SceneReader reader;
    EXPECT_EQ(reader.readNodeGraphFromFile("ccb/loop.ccbi"), nullptr);
    EXPECT_NE(reader.lastError().find("nest deeper"), std::string::npos) << reader.lastError();
}

// `levels` nodes, each the only child of the one before; the innermost is `innermost`.
std::string nodeChain(int levels, const std::string& innermost = "{}")
{
    std::string text;
    // The innermost text counts as a level, so the loop starts at 1 and writes levels − 1
    // wrappers: nodeChain(3, x) gives x inside two nodes, nodeChain(1, x) is x alone. The second
    // loop closes the same number, which keeps the text balanced.
    for (int i = 1; i < levels; ++i)
        text += R"({"children": [)";
    text += innermost;
    for (int i = 1; i < levels; ++i)
        text += "]}";
    return text;
}

std::string repeated(const std::string& piece, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

TEST_F(SceneReaderTest, DeepFilesAreRefusedWithAnErrorNotAStackOverflow)
{
    // Two limits are at work: brackets may nest 128 deep, nodes maxNodeDepth deep. The messages
    // below spell out 128 and 32, so a change of either limit needs a change here. A chain of 32
    // nodes stays clear of the bracket limit: the outer object, 32 node objects and 31 child
    // arrays make 64.
    const int nodes = SceneReader::maxNodeDepth;
    struct Case {
        const char* name;
        // Owns its characters, because most of the texts are put together at run time and a
        // pointer into a temporary string would dangle.
        std::string text;
        const char* expected; // null: the file reads
    } cases[] = {
        { "children 3000 deep", R"({"root": )" + nodeChain(3000) + "}", "nest deeper than" },
        { "arrays 3000 deep in an ignored field", R"({"root": {"comment": )" + repeated("[", 3000) + repeated("]", 3000) + "}}",
            "arrays and objects nest deeper than 128" },
        { "arrays 200000 deep, never closed", R"({"root": {"position": )" + repeated("[", 200000), "nest deeper than 128" },
        { "objects 3000 deep in the animations",
            R"({"timelines": [{"name": "in"}], "root": {"animations": )" + repeated(R"({"in": )", 3000) + repeated("}", 3000)
                + "}}",
            "nest deeper than 128" },
        { "brackets inside strings do not count", R"({"root": {"comment": ")" + repeated("[{", 3000) + R"("}})", nullptr },
        { "nodes as deep as allowed", R"({"root": )" + nodeChain(nodes) + "}", nullptr },
        { "one node deeper", R"({"root": )" + nodeChain(nodes + 1) + "}", "nodes nest deeper than 32 levels" },
        // A nested file's nodes count from the outer root: its root takes the place of the SceneFile node.
        { "a nested file filling the depth",
            R"({"root": )" + nodeChain(nodes - 19, R"({"type": "SceneFile", "file": "inner.ccb"})") + "}", nullptr },
        { "a nested file one node too deep",
            R"({"root": )" + nodeChain(nodes - 18, R"({"type": "SceneFile", "file": "inner.ccb"})") + "}",
            "nodes nest deeper than 32 levels" },
    };
    // Twenty nodes for the two nested cases. A chain of 32 − 19 = 13 ends in the SceneFile node,
    // whose place the inner root takes, so 12 + 20 = 32 nodes are allowed. With a chain of 14 it
    // is 13 + 20 = 33, one too many.
    writeText("ccb/inner.ccbi", R"({"root": )" + nodeChain(20) + "}");
    for (const Case& c : cases) {
        writeText("ccb/deep.ccbi", c.text);
        SceneReader reader;
        RefPtr<Node> root = reader.readNodeGraphFromFile("ccb/deep.ccbi");
        // These cases catch a limit that is too strict: brackets inside a string and nodes right
        // at the limit must still read.
        if (!c.expected) {
            EXPECT_NE(root, nullptr) << c.name << ": " << reader.lastError();
            continue;
        }
        EXPECT_EQ(root, nullptr) << c.name;
        // For the 200000 brackets that are not closed, the depth must be reported and not the
        // broken JSON, so the depth has to be checked before or during the parse. The printed
        // message is cut to 300 characters.
        EXPECT_NE(reader.lastError().find(c.expected), std::string::npos) << c.name << ": " << reader.lastError().substr(0, 300);
    }
}

TEST_F(SceneReaderTest, NestedNamesSwapTheExtension)
{
    // No read is needed first. ".ccb" is replaced, ".ccbi" is not doubled, and a name without an
    // extension gets one. The dot in the folder "a.b" is not taken for the start of an extension.
    SceneReader reader;
    EXPECT_EQ(reader.nestedFileName("listform.ccb"), "ccb/listform.ccbi");
    EXPECT_EQ(reader.nestedFileName("listform"), "ccb/listform.ccbi");
    EXPECT_EQ(reader.nestedFileName("a.b/form.ccbi"), "ccb/a.b/form.ccbi");
}

TEST(SceneAssetLookup, CutsTheStoredNamesInTheAppsMode)
{
    // Mode -1 drops the first 11 characters: "Resources1/x" leaves "x", while "Resources1/" and
    // "short" leave nothing. The folder plays no part then. Mode 0 keeps the stored name, and the
    // texture key alone gets the folder in front.
    struct Case {
        int mode;
        const char* stored;
        const char* frame;
        const char* texture;
    } cases[] = {
        { -1, "Resources1/scrollBar.png", "scrollBar.png", "scrollBar.png" },
        { -1, "Resources1/x", "x", "x" },
        { -1, "Resources1/", "", "" }, // exactly the cut: the empty key
        { -1, "short", "", "" },
        { 0, "Resources1/scrollBar.png", "Resources1/scrollBar.png", "ccb/Resources1/scrollBar.png" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(spriteFrameKey(c.mode, c.stored), c.frame) << c.stored;
        EXPECT_EQ(textureKey(c.mode, "ccb/", c.stored), c.texture) << c.stored;
    }
}

TEST_F(SceneReaderTest, ATextureTheCacheLacksIsDrawnFromTheFrameAndCached)
{
    // The test sets up a frame but no separate file for the texture. The odd size, 33 × 21, shows
    // that the drawn texture has the frame's exact size and is not rounded up to a power of two.
    addFrame("card.png", 33, 21);
    Texture2D* texture = lookupTexture(-1, "ccb/", "Resources1/card.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 33);
    EXPECT_EQ(texture->getPixelsHigh(), 21);
    // The drawn picture is cached under the cut name, so later lookups by that key share one
    // texture.
    EXPECT_EQ(TextureCache::get().textureForKey("card.png"), texture);
    // A second lookup finds the cached picture.
    EXPECT_EQ(lookupTexture(-1, "ccb/", "Resources1/card.png"), texture);
    // With neither a cached picture nor a frame the result is null, and the log names the key.
    EXPECT_EQ(lookupTexture(-1, "ccb/", "Resources1/none.png"), nullptr);
    EXPECT_TRUE(logged("none.png"));
}

} // namespace
