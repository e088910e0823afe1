#include "ResourceFixture.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/AssetLookup.h"
#include "engine/ccb/SceneReader.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelBMFont.h"
#include "engine/text/LabelTTF.h"
#include "engine/ui/ControlButton.h"

#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace {

std::vector<std::string> sceneNames()
{
    std::vector<std::string> names;
    for (const auto& [name, entry] : inventory()["scenes"].items()) {
        if (entry.is_object())
            names.push_back(name);
    }
    return names;
}

// What the screens treat a child as; "Node" is any node.
bool hasKind(engine::Node* node, const std::string& kind)
{
    static const std::map<std::string, std::function<bool(engine::Node*)>> kinds = {
        { "Node", [](engine::Node*) { return true; } },
        { "Sprite", [](engine::Node* n) { return dynamic_cast<engine::Sprite*>(n) != nullptr; } },
        { "LabelTTF", [](engine::Node* n) { return dynamic_cast<engine::LabelTTF*>(n) != nullptr; } },
        { "LabelBMFont", [](engine::Node* n) { return dynamic_cast<engine::LabelBMFont*>(n) != nullptr; } },
        { "ControlButton", [](engine::Node* n) { return dynamic_cast<engine::ControlButton*>(n) != nullptr; } },
        { "Layer", [](engine::Node* n) { return dynamic_cast<engine::Layer*>(n) != nullptr; } },
    };
    auto found = kinds.find(kind);
    return found != kinds.end() && found->second(node);
}

// The child reached from `root` by the tags of `path` ("4/1"), or null.
engine::Node* childAt(engine::Node* root, const std::string& path)
{
    engine::Node* node = root;
    std::istringstream parts(path);
    std::string tag;
    while (node && std::getline(parts, tag, '/'))
        node = node->getChildByTag(std::stoi(tag));
    return node;
}

// Every picture name a scene file stores: node frames, button backgrounds and frame keyframes.
void collectFrames(const nlohmann::json& node, std::set<std::string>& out)
{
    for (const char* key : { "frame", "background", "backgroundHighlighted", "backgroundDisabled" }) {
        if (auto it = node.find(key); it != node.end() && it->is_string())
            out.insert(it->get<std::string>());
    }
    if (auto animations = node.find("animations"); animations != node.end()) {
        for (const auto& [timeline, properties] : animations->items()) {
            if (auto frames = properties.find("frame"); frames != properties.end()) {
                for (const auto& key : *frames)
                    out.insert(key["value"].get<std::string>());
            }
        }
    }
    if (auto children = node.find("children"); children != node.end()) {
        for (const auto& child : *children)
            collectFrames(child, out);
    }
}

class SceneFileTest : public ResourceFixture, public ::testing::WithParamInterface<std::string> {
protected:
    engine::RefPtr<engine::Node> read()
    {
        engine::SceneReader reader;
        reader.getAnimationManager()->setFileName(GetParam());
        engine::RefPtr<engine::Node> root(reader.readNodeGraphFromFile(GetParam()));
        m_readError = reader.lastError();
        return root;
    }
    const nlohmann::json& wanted() const { return inventory()["scenes"][GetParam()]; }
    std::string m_readError;
};

TEST_P(SceneFileTest, ReadsWithoutAComplaint)
{
    auto root = read();
    ASSERT_TRUE(root) << m_readError;
    // A missing frame, font or an unknown field would each have been logged.
    EXPECT_TRUE(m_log.empty()) << logText();
}

TEST_P(SceneFileTest, HasEveryChildTheScreensFindByTag)
{
    auto root = read();
    ASSERT_TRUE(root) << m_readError;
    for (const auto& [path, kind] : wanted()["nodes"].items()) {
        engine::Node* child = childAt(root.get(), path);
        ASSERT_NE(child, nullptr) << GetParam() << " has no child " << path;
        EXPECT_TRUE(hasKind(child, kind.get<std::string>()))
            << GetParam() << ": child " << path << " is not a " << kind.get<std::string>();
    }
}

TEST_P(SceneFileTest, HasTheTimelinesTheScreensRun)
{
    auto root = read();
    ASSERT_TRUE(root) << m_readError;
    auto* manager = dynamic_cast<engine::AnimationManager*>(root->getUserObject());
    ASSERT_NE(manager, nullptr);
    for (const auto& name : wanted()["timelines"]) {
        const engine::Timeline* timeline = manager->timelineNamed(name.get<std::string>());
        ASSERT_NE(timeline, nullptr) << GetParam() << " has no timeline " << name;
        // A pop-up's "bust" removes it at the end, so it must take some time to be seen.
        EXPECT_GT(timeline->duration, 0.1f) << name;
    }
}

TEST_P(SceneFileTest, EveryStoredPictureIsInTheSheet)
{
    auto text = engine::FileUtils::get().getStringFromFile(engine::FileUtils::get().fullPathForFilename(GetParam()));
    ASSERT_TRUE(text) << GetParam();
    std::set<std::string> stored;
    collectFrames(nlohmann::json::parse(*text)["root"], stored);
    for (const std::string& name : stored) {
        std::string key = engine::spriteFrameKey(engine::appAssetMode, name);
        EXPECT_NE(engine::SpriteFrameCache::get().spriteFrameByName(key), nullptr)
            << GetParam() << " stores " << name << ", looked up as '" << key << "', which the sheet lacks";
    }
}

INSTANTIATE_TEST_SUITE_P(Resources, SceneFileTest, ::testing::ValuesIn(sceneNames()),
    [](const ::testing::TestParamInfo<std::string>& info) {
        std::string name = info.param.substr(info.param.find('/') + 1);
        name = name.substr(0, name.find('.'));
        // "popup_stars" → "popupStars": test names take letters and digits only.
        std::string out;
        for (std::size_t i = 0; i < name.size(); ++i) {
            if (name[i] == '_' && i + 1 < name.size())
                out += char(std::toupper(static_cast<unsigned char>(name[++i])));
            else
                out += name[i];
        }
        return out;
    });

// The editor addresses the weekday label under whichever date slot holds the
// day picker, so every slot must carry one (layout tags 201, 202, 203).
TEST_F(ResourceFixture, EveryDateSlotOfTheAlarmEditorHoldsAWeekdayLabel)
{
    engine::SceneReader reader;
    engine::RefPtr<engine::Node> root(reader.readNodeGraphFromFile("ccb/popup.ccbi"));
    ASSERT_TRUE(root) << reader.lastError();
    for (int slot : { 201, 202, 203 }) {
        engine::Node* label = childAt(root.get(), "1/" + std::to_string(slot) + "/310");
        EXPECT_NE(dynamic_cast<engine::LabelBMFont*>(label), nullptr) << slot;
    }
}

// Drag-to-add and the snooze drag compare the button's x with the two markers
// and the two pictures; the thresholds only work in this left-to-right order.
TEST_F(ResourceFixture, DragHoldersRunFromTheLeftPictureThroughTheMarkersToTheRightPicture)
{
    struct Case {
        const char* file;
        float margin; // how far inside a marker the release snaps
    };
    for (const Case& c : { Case { "ccb/zarvid.ccbi", 60 }, Case { "ccb/notice.ccbi", 30 } }) {
        engine::SceneReader reader;
        engine::RefPtr<engine::Node> root(reader.readNodeGraphFromFile(c.file));
        ASSERT_TRUE(root) << reader.lastError();
        engine::Node* holder = root->getChildByTag(4);
        ASSERT_NE(holder, nullptr) << c.file;
        float right = holder->getChildByTag(1)->getPositionX();
        float left = holder->getChildByTag(2)->getPositionX();
        float rest = holder->getChildByTag(3)->getPositionX();
        float rightMarker = holder->getChildByTag(4)->getPositionX();
        float leftMarker = holder->getChildByTag(5)->getPositionX();
        EXPECT_LT(left, leftMarker) << c.file;
        EXPECT_LT(leftMarker, rightMarker) << c.file;
        EXPECT_LT(rightMarker, right) << c.file;
        // A button at rest snaps to neither picture when it is let go.
        EXPECT_GE(rest, leftMarker + c.margin) << c.file;
        EXPECT_LE(rest, rightMarker - c.margin) << c.file;
        // Drag-to-add brings the button back to the holder's middle.
        EXPECT_FLOAT_EQ(rest, holder->getContentSize().width / 2) << c.file;
    }
}

} // namespace
