// The main screen on a phone's screen: what shows of the design across (a 1:2 screen shows 400
// of its 615 units), and whether anything is cut off or lies on something else there.
#include "MainScreenFixture.h"

#include "engine/text/LabelBMFont.h"
#include "engine/text/LabelTTF.h"

#include <cmath>
#include <string>
#include <vector>

using engine::Node;
using engine::Rect;

namespace {

// A node's bounding box in world space (design units).
Rect worldBox(const Node* node)
{
    Rect box = node->boundingBox();
    engine::AffineTransform toWorld = node->getParent() ? node->getParent()->nodeToWorldTransform()
                                                        : engine::AffineTransform::identity();
    engine::Vec2 a = toWorld.apply({ box.minX(), box.minY() });
    engine::Vec2 b = toWorld.apply({ box.maxX(), box.maxY() });
    return { std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y) };
}

// More than half a unit of each other's area in both directions: touching edges are not an overlap.
bool overlap(const Rect& a, const Rect& b)
{
    return std::fmin(a.maxX(), b.maxX()) - std::fmax(a.minX(), b.minX()) > 0.5f
        && std::fmin(a.maxY(), b.maxY()) - std::fmax(a.minY(), b.minY()) > 0.5f;
}

Rect around(const Rect& a, const Rect& b)
{
    float minX = std::fmin(a.minX(), b.minX()), minY = std::fmin(a.minY(), b.minY());
    return { minX, minY, std::fmax(a.maxX(), b.maxX()) - minX, std::fmax(a.maxY(), b.maxY()) - minY };
}

struct Part {
    std::string name;
    Rect box;
};

// A label that shows something; an empty one takes no room.
bool shows(const Node* node)
{
    if (!node || !node->isVisible())
        return false;
    if (auto* bm = dynamic_cast<const engine::LabelBMFont*>(node))
        return !bm->getString().empty();
    if (auto* ttf = dynamic_cast<const engine::LabelTTF*>(node))
        return !ttf->getString().empty();
    return true;
}

void add(std::vector<Part>& parts, const std::string& name, const Node* node)
{
    if (shows(node))
        parts.push_back({ name, worldBox(node) });
}

std::string text(const Rect& r)
{
    return "(" + std::to_string(r.minX()) + ", " + std::to_string(r.minY()) + ") to (" + std::to_string(r.maxX()) + ", "
        + std::to_string(r.maxY()) + ")";
}

// Every pair of the parts apart, and every part inside the strip across.
void expectApartAndInside(const std::vector<Part>& parts, float left, float right, const std::string& where)
{
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Rect& box = parts[i].box;
        EXPECT_GE(box.minX(), left - 0.01f) << where << ": " << parts[i].name << " starts left of the strip";
        EXPECT_LE(box.maxX(), right + 0.01f) << where << ": " << parts[i].name << " ends right of the strip";
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(overlap(box, parts[j].box)) << where << ": " << parts[i].name << " " << text(box) << " lies on "
                                                     << parts[j].name << " " << text(parts[j].box);
    }
}

constexpr const char* onceAlarm = "1, 0, 2026, 3, 5, 14, 30, 0, 1, 2, 0,0,0,0,0,0,0, 1, 0,0,0,0"; // Thu 5 March 14:30
constexpr const char* weekdayAlarm = "1, 1, 0, 0, 0, 6, 45, 0, 0, 6, 1,1,1,1,1,1,1, 1, 0,0,0,0"; // every day of the week
constexpr const char* runningTimer = "2, 0, 2026, 3, 2, 7, 42, 30, 0, 7, 0,0,0,0,0,0,0, 1, 0,0,0,0"; // 12:30 left

} // namespace

TEST_F(MainScreenFixture, OnEveryScreenFromAPhoneToTheDesignNothingIsCutOffOrLiesOnAnother)
{
    struct Screen {
        float visible; // design units across: 800 x width / height
        float left, right; // the strip that shows
    } screens[] = {
        { 400, 107.5f, 507.5f }, // 360 x 720 and 720 x 1440: the narrowest the layout is made for
        { 450, 82.5f, 532.5f }, // 1080 x 1920
        { 615, 0, 615 },
    };
    for (const char* locale : { "ko_KR.UTF-8", "en_US.UTF-8", "ja_JP.UTF-8" }) {
        language.use(locale);
        for (const Screen& s : screens) {
            const std::string where = std::string(locale) + " at " + std::to_string(static_cast<int>(s.visible));
            useView(s.visible);
            sql("DELETE FROM zarvid; UPDATE config SET tuto = 1;" + record("Dentist", onceAlarm) + record("Gym", weekdayAlarm)
                + record("Pasta", runningTimer));
            alarmTitle* main = build();
            ASSERT_NE(main, nullptr) << where;
            seconds(1.5f); // the rows have slid in
            Node* content = main->content();
            Node* frame = content->getChildByTag(alarmTitle::listFrameTag);
            std::vector<Part> header;
            add(header, "menu button", content->getChildByTag(alarmTitle::menuButtonTag));
            add(header, "clock", content->getChildByTag(alarmTitle::leftEdgeTag));
            add(header, "character", content->getChildByTag(alarmTitle::characterTag));
            add(header, "character prompt", content->getChildByTag(alarmTitle::characterPromptTag));
            add(header, "version", content->getChildByTag(alarmTitle::versionTag));
            add(header, "list title", frame->getChildByTag(1));
            expectApartAndInside(header, s.left, s.right, where + ", header");
            expectApartAndInside({ { "list frame", worldBox(frame) } }, s.left, s.right, where);

            std::vector<Part> holder;
            // The mode button covers the mark of its place (retagged -1) on purpose.
            for (Node* child : content->getChildByTag(alarmTitle::dragHolderTag)->getChildren()) {
                if (child->getTag() != -1)
                    add(holder, "holder child " + std::to_string(child->getTag()), child);
            }
            expectApartAndInside(holder, s.left, s.right, where + ", drag holder");

            for (int row = 1; row <= 3; ++row) {
                std::vector<Part> parts;
                NodeCustom* node = entry(row);
                ASSERT_NE(node, nullptr) << where;
                for (int tag : { 1, 2, 3 })
                    add(parts, "label " + std::to_string(tag), rowChild(row, tag));
                // The date's lines stand 15 apart, closer than a line of their font: one block.
                std::vector<Part> date;
                for (int tag : { 4, 5, 6, 11 })
                    add(date, "date line", rowChild(row, tag));
                if (!date.empty()) {
                    Rect block = date.front().box;
                    for (const Part& line : date)
                        block = around(block, line.box);
                    parts.push_back({ "date", block });
                }
                if (Node* marks = rowChild(row, 10); marks && marks->isVisible()) {
                    for (Node* mark : marks->getChildren())
                        add(parts, "weekday mark " + std::to_string(mark->getTag()), mark);
                }
                add(parts, "preview", node->getChildByTag(alarmTitle::previewTag));
                add(parts, "switch", node->getChildByTag(alarmTitle::switchTag));
                add(parts, "delete", node->getChildByTag(alarmTitle::deleteTag));
                ASSERT_GE(parts.size(), 6u) << where << ", row " << row;
                expectApartAndInside(parts, s.left, s.right, where + ", row " + std::to_string(row));
            }
        }
    }
}
