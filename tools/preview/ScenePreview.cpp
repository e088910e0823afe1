// Draws each scene file of the app alone, in each of the three languages, and
// writes the pictures as PNG: a way to look at the layouts without the screens.
//
//   zarvid-scene-preview [--out DIR]      (default ./scene-previews; headless)
//
// Each file is read through the scene reader and then given what its screen
// would put in: the catalogue texts of the language, the lettered pictures
// with the language's suffix, and sample values (a time, a date, picker rows).

#include "Shell.h"

#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/ccb/SceneReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/text/LabelBMFont.h"
#include "engine/text/LabelTTF.h"
#include "text/TextCatalogue.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Node;

// Both arrays are indexed by the same language number L as the catalogue's tables, so 1 means
// English here and in texts().weekdayNames[1]. Another language needs an entry in both, a wider
// loop in drawPreviews, and a place in the sample date arrays further down.
const char* const suffixes[] = { "", "1", "2" };
const char* const languageNames[] = { "ko", "en", "ja" };
const char* const weekFont = "ccb/fonts/godoWeek.fnt";

const text::TextCatalogue& texts()
{
    return text::catalogue();
}

// Walks down the tree one tag per step: { 4, 1 } takes the child tagged 4, then that child's own
// child tagged 1. A step that finds nothing makes the result null, and an empty path gives `node`
// itself.
Node* child(Node* node, std::initializer_list<int> path)
{
    for (int tag : path) {
        if (!node)
            return nullptr;
        node = node->getChildByTag(tag);
    }
    return node;
}

// A dynamic_cast of null is null, so a missing node is passed over silently, as is a node that is
// neither kind of label. This lets callers hand in the result of child() or getChildByTag
// unchecked.
void setText(Node* node, const std::string& value)
{
    if (auto* bm = dynamic_cast<engine::LabelBMFont*>(node))
        bm->setString(value);
    else if (auto* ttf = dynamic_cast<engine::LabelTTF*>(node))
        ttf->setString(value);
}

// When the node is no sprite or the cache has no frame of that name, the picture from the scene
// file stays. A misspelt frame name therefore shows up in the image, not in the exit code.
void showFrame(Node* node, const std::string& frame)
{
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    engine::SpriteFrame* picture = engine::SpriteFrameCache::get().spriteFrameByName(frame);
    if (sprite && picture)
        sprite->setDisplayFrame(picture);
}

// A sprite of `frame` where the screen puts a created widget.
void putPicture(Node* parent, Node* place, const std::string& frame, int z = 1)
{
    if (!parent || !place)
        return;
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite)
        return;
    // A position is relative to the node's own parent, so `parent` has to be the parent of
    // `place`, or the sprite lands elsewhere.
    sprite->setPosition(place->getPosition());
    parent->addChild(sprite, z);
}

// The label is neither placed nor added to a node here; the caller does both.
engine::LabelBMFont* bmLabel(const std::string& value, float scale, engine::Color3B colour)
{
    engine::LabelBMFont* label = engine::LabelBMFont::create(value, weekFont);
    label->setScale(scale);
    label->setColor(colour);
    return label;
}

// Three picker rows in a slot, the middle one centred and highlighted, as the pickers show them.
void pickerRows(Node* content, int slotTag, const std::vector<std::string>& rows)
{
    Node* slot = content->getChildByTag(slotTag);
    if (!slot)
        return;
    const engine::Size size = slot->getContentSize();
    // Half the size is taken off the slot's position to get its lower left corner, which holds for
    // a slot anchored at its middle. The rows are added to `content` rather than to the slot, so
    // they need this corner in the coordinates of `content`.
    const engine::Vec2 origin = slot->getPosition() - engine::Vec2(size.width * 0.5f, size.height * 0.5f);
    for (std::size_t i = 0; i < rows.size() && i < 3; ++i) {
        bool centre = i == 1;
        auto* label = bmLabel(rows[i], centre ? 0.6f : 0.5f,
            centre ? engine::Color3B { 0, 0, 0 } : engine::Color3B { 166, 166, 166 });
        // Rows are 58 high and counted from the top, the first centred half a row (29) below the
        // edge. In a slot 174 high the centres lie at 145, 87 and 29, so row 1 falls exactly on
        // the middle.
        label->setPosition(origin + engine::Vec2(size.width * 0.5f, size.height - 29 - 58 * float(i)));
        content->addChild(label, 2);
    }
}

// Tags 301 to 307 stand for the days from index 0 to 6. Days 1 and 5 are drawn switched on, so
// that both states can be seen; a missing place skips just its own day.
void weekdayToggles(Node* content, int L)
{
    for (int d = 0; d < 7; ++d) {
        Node* place = content->getChildByTag(301 + d);
        if (!place)
            continue;
        bool on = d == 1 || d == 5;
        putPicture(content, place, on ? "dow_selected.png" : "dow_nonSelected.png");
        // Red for the first and last day and black for the others, but used just for days that are
        // on. Days that are off are grey whichever day they are, so with 1 and 5 on no red caption
        // appears in the sample.
        engine::Color3B pressed = (d == 0 || d == 6) ? engine::Color3B { 255, 0, 0 } : engine::Color3B { 0, 0, 0 };
        auto* caption = bmLabel(texts().weekdayNames[L][d], 0.425f, on ? pressed : engine::Color3B { 166, 166, 166 });
        caption->setPosition(place->getPosition());
        // Layer 2 puts the caption over the picture, which putPicture adds at its default layer 1.
        content->addChild(caption, 2);
    }
}

// Shared by dressPopup and dressPopupT, so both scene files have to use the same tags for the
// sound and memo places.
void soundRow(Node* content, int L)
{
    putPicture(content, content->getChildByTag(309), "mp3.png", 2);
    putPicture(content, content->getChildByTag(605), "change_mp3.png", 2);
    setText(content->getChildByTag(603), std::string(texts().mp3Hint[L]) + texts().soundState[L][0]);
    // The memo hint is a new label laid over the memo place, not a text set on an existing node,
    // and it is centred on that place.
    if (Node* memo = content->getChildByTag(601)) {
        auto* hint = engine::LabelTTF::create(texts().memoHint[L], "ccb/fonts/GodoM.ttf", 18);
        hint->setColor({ 166, 166, 166 });
        hint->setPosition(memo->getPosition());
        content->addChild(hint, 2);
    }
}

void dressZarvid(Node* root, int L, bool help)
{
    std::string s = suffixes[L];
    setText(child(root, { 6, 1 }), texts().listTitle[L]);
    showFrame(child(root, { 7 }), "character_txt" + s + ".png");
    showFrame(child(root, { 4, 1 }), "alarm" + s + ".png");
    showFrame(child(root, { 4, 2 }), "timer" + s + ".png");
    putPicture(child(root, { 4 }), child(root, { 4, 3 }), "add_mp3" + s + ".png", 3);
    setText(child(root, { 12 }), "V1.0.0");
    Node* overlay = child(root, { 5 });
    // Without help the overlay is hidden and the bubbles keep whatever the scene file holds; their
    // texts are set just for the help picture.
    if (!help) {
        overlay->setVisible(false);
        return;
    }
    // Lifts the overlay above its siblings, including the picture holder and title dressed before
    // it.
    overlay->setZOrder(999);
    for (int i = 0; i < 4; ++i)
        setText(child(overlay, { i + 1 }), texts().helpBubbles[L][i]);
}

// The middle row of each picker is the highlighted value. Together they show 2016, monthNames
// entry 2, day 5 and weekday entry 6, the same date as the first row of listRows, with the time 7
// and 30.
void dressPopup(Node* root, int L)
{
    Node* content = child(root, { 1 });
    setText(content->getChildByTag(103), texts().kindNames[L][0]);
    // Slots by the date order of the language (year, month, day).
    const int year = L == 1 ? 203 : 201, month = L == 1 ? 201 : 202, day = L == 1 ? 202 : 203;
    const std::string ys = texts().yearSuffix[L], ds = texts().daySuffix[L];
    pickerRows(content, year, { "2015" + ys, "2016" + ys, "2017" + ys });
    pickerRows(content, month, { texts().monthNames[L][1], texts().monthNames[L][2], texts().monthNames[L][3] });
    pickerRows(content, day, { "4" + ds, "5" + ds, "6" + ds });
    // The weekday label is a child of the day slot, so its path has to start from the slot chosen
    // for this language: 202 in English, 203 in the others.
    setText(child(content, { day, 310 }), texts().weekdayNames[L][6]);
    // The blank first row takes up the top position, which leaves amPm entry 0 highlighted in the
    // middle and entry 1 below it.
    pickerRows(content, 204, { "", texts().amPm[L][0], texts().amPm[L][1] });
    const std::string hs = texts().hourSuffix[L], ms = texts().minuteSuffix[L];
    pickerRows(content, 205, { "6" + hs, "7" + hs, "8" + hs });
    pickerRows(content, 206, { "29" + ms, "30" + ms, "31" + ms });
    weekdayToggles(content, L);
    soundRow(content, L);
}

// The editor while a voice is recorded: the indicator with the label and the clock, as the editor sets them.
void dressRecording(Node* root, int L)
{
    // The ordinary editor is dressed first; what follows only changes what lies on top of it.
    dressPopup(root, L);
    Node* content = child(root, { 1 });
    content->getChildByTag(88)->setVisible(true);
    // The picker rows and captions are at layer 2, so the indicator goes to 3 and its label and
    // clock to 4 to stay readable over it.
    content->reorderChild(content->getChildByTag(88), 3);
    auto* label = dynamic_cast<engine::LabelTTF*>(content->getChildByTag(89));
    if (label) {
        // English gets a smaller font and starts 50 points further left than the other two
        // languages.
        label->setFontSize(L == 1 ? 60 : 80);
        label->setPositionX(L == 1 ? -160 : -110);
        label->setString(std::string(texts().recordingLabel[L]) + "...");
        content->reorderChild(label, 4);
    }
    setText(content->getChildByTag(90), "01:15");
    content->reorderChild(content->getChildByTag(90), 4);
}

// The editor with the two sound lists open in place of the pickers.
void dressSoundLists(Node* root, int L)
{
    dressPopup(root, L);
    Node* content = child(root, { 1 });
    // The panel goes to layer 5, over the rows and pictures that dressPopup added at layers 1 and
    // 2. Captions and list rows then need layer 6.
    putPicture(content, content->getChildByTag(325), "soundchoice_back.png", 5);
    for (int i = 0; i < 2; ++i) {
        Node* place = content->getChildByTag(321 + i);
        auto* caption = engine::LabelTTF::create(texts().soundNames[L][i], "ccb/fonts/GodoM.ttf", 18);
        // Anchored at the middle of the left edge, so texts of different length begin at the same
        // x.
        caption->setAnchorPoint({ 0, 0.5f });
        caption->setColor({ 0, 0, 0 });
        caption->setPosition(place->getPosition());
        content->addChild(caption, 6);
        Node* list = content->getChildByTag(323 + i);
        const engine::Size size = list->getContentSize();
        // One line of names per list, indexed by i. These samples are the same in all three
        // languages; the second list has a blank last row.
        const char* names[][3] = { { "Morning birds", "Soft bells", "Sunrise" }, { "my_song.mp3", "wake_up.mp3", "" } };
        for (int r = 0; r < 3; ++r) {
            auto* row = engine::LabelTTF::create(names[i][r], "ccb/fonts/GodoM.ttf", 18);
            row->setAnchorPoint({ 0, 0.5f });
            row->setColor({ 0, 0, 0 });
            // Starts from the list's middle: half the width to the left plus 3 points of indent,
            // and half the height up. Rows are 50 high, so their centres lie 25, 75 and 125 below
            // the top edge.
            row->setPosition(list->getPosition() + engine::Vec2(3 - size.width * 0.5f, size.height * 0.5f - 25 - 50 * float(r)));
            content->addChild(row, 6);
        }
    }
    for (int tag : { 101, 102 })
        content->getChildByTag(tag)->setVisible(false);
    // soundRow has already put mp3.png at this place on layer 2. The new picture covers it from
    // layer 6; the old one is not removed.
    putPicture(content, content->getChildByTag(309), "mp3_2.png", 6);
}

void dressPopupT(Node* root, int L)
{
    Node* content = child(root, { 1 });
    setText(content->getChildByTag(103), texts().kindNames[L][1]);
    // One line per slot from 201 to 205, top row first. The middle entries are the highlighted
    // ones: 0, 1, 2, 2 and 30.
    const char* digits[][3] = { { "", "0", "1" }, { "0", "1", "2" }, { "1", "2", "3" }, { "1", "2", "3" }, { "29", "30", "31" } };
    for (int i = 0; i < 5; ++i)
        pickerRows(content, 201 + i, { digits[i][0], digits[i][1], digits[i][2] });
    for (int i = 0; i < 3; ++i)
        setText(content->getChildByTag(301 + i), texts().durationUnits[L][i]);
    // Fixed text, written out per language because the order of the date parts differs; nothing is
    // computed from the digits above.
    const char* end[] = { "2016년 3월5일 토 오후 03:34:05", "Sat Mar 5 2016 03:34:05 PM", "2016年 3月5日 土 午後 03:34:05" };
    setText(content->getChildByTag(326), end[L]);
    soundRow(content, L);
}

void dressStars(Node* root, int L)
{
    setText(child(root, { 1, 3 }), texts().reviewPrompt[L]);
}

// One alarm row in date mode and one in weekday mode over the row colour, as the list shows them.
Node* listRows(int L, bool timer)
{
    // drawPreviews adds one root node per preview, so the two rows and their backgrounds are
    // gathered under a plain node.
    Node* holder = Node::create();
    for (int i = 0; i < 2; ++i) {
        engine::SceneReader reader;
        Node* row = reader.readNodeGraphFromFile(timer ? "ccb/listform_t.ccbi" : "ccb/listform.ccbi");
        // A row that cannot be read is left out together with its background, and the holder is
        // still returned.
        if (!row)
            continue;
        // Rows are 100 high with a gap of 3, so they start at 420 and 317. With x at 20 and a
        // width of 575 they leave 20 points on either side of the 615 wide design set in main.
        float y = 420 - 103 * float(i);
        engine::Color4B colour = timer ? engine::Color4B { 208, 190, 238, 255 } : engine::Color4B { 227, 228, 233, 255 };
        auto* layer = engine::ColorLayer::create(colour, 575, 100);
        layer->setPosition({ 20, y });
        holder->addChild(layer);
        row->setPosition({ 20, y });
        holder->addChild(row, 1);
        std::string s = suffixes[L];
        if (timer) {
            setText(row->getChildByTag(1), std::string(i == 0 ? "1 " : "12 ") + texts().dayCountWord[L]);
            setText(row->getChildByTag(2), i == 0 ? "02:03:04" : "23:59:00");
        } else {
            setText(row->getChildByTag(1), texts().amPm[L][1]);
            setText(row->getChildByTag(2), "07:30");
            if (i == 0) {
                // Node 10 holds the seven weekday pictures that the second row uses; the date row
                // hides it and fills the date labels instead.
                row->getChildByTag(10)->setVisible(false);
                setText(row->getChildByTag(4), std::string("2016") + texts().yearSuffix[L]);
                setText(row->getChildByTag(5), texts().monthNames[L][2]);
                setText(row->getChildByTag(6), std::string("5") + texts().daySuffix[L]);
                setText(row->getChildByTag(11), texts().weekdayNames[L][6]);
                // Time and am/pm get their own heights in date mode: about 45.5 and 40 in a row
                // 100 high.
                row->getChildByTag(2)->setPositionY(100 / 2.2f);
                row->getChildByTag(1)->setPositionY(40);
                if (L == 1) {
                    // English stacks weekday, month, day, year from the top.
                    row->getChildByTag(11)->setPositionY(63);
                    row->getChildByTag(5)->setPositionY(48);
                    row->getChildByTag(6)->setPositionY(33);
                    row->getChildByTag(4)->setPositionY(18);
                }
            } else {
                const char* days[] = { "sun", "mon", "tue", "wed", "thu", "fri", "sat" };
                for (int d = 0; d < 7; ++d)
                    showFrame(child(row, { 10, d + 1 }),
                        std::string("arm_") + days[d] + (d == 1 || d == 5 ? "_1" : "_2") + s + ".png");
            }
        }
        setText(row->getChildByTag(3), i == 0 ? texts().noMemo[L] : "Gym");
        // The first row shows one state of each button picture and the second row the other, so
        // one image covers both.
        putPicture(row, row->getChildByTag(7), i == 0 ? "lst_play.png" : "lst_stop.png");
        putPicture(row, row->getChildByTag(8), i == 0 ? "lst_alarmon.png" : "lst_alarmoff.png");
        putPicture(row, row->getChildByTag(9), i == 0 ? "lst_delete.png" : "lst_delete_ok.png");
    }
    return holder;
}

// Used for the card alone and for the card inside the notice screen, so both pictures show the
// same sample alarm.
void dressCard(Node* card, int L)
{
    setText(card->getChildByTag(2), texts().amPm[L][1]);
    setText(card->getChildByTag(3), "02:05");
    setText(card->getChildByTag(4), texts().noMemo[L]);
    const char* dates[] = { "2016년 2월29일 월", "Mon Feb 29 2016", "2016年 2月29日 月" };
    setText(card->getChildByTag(5), dates[L]);
}

void dressNotice(Node* root, int L)
{
    std::string s = suffixes[L];
    showFrame(child(root, { 7 }), "character_txt" + s + ".png");
    showFrame(child(root, { 4, 1 }), "snooze10" + s + ".png");
    showFrame(child(root, { 4, 2 }), "snooze5" + s + ".png");
    putPicture(child(root, { 4 }), child(root, { 4, 3 }), "done" + s + ".png", 3);
    engine::SceneReader reader;
    Node* card = reader.readNodeGraphFromFile("ccb/noticeform.ccbi");
    Node* place = child(root, { 5 });
    if (card && place) {
        dressCard(card, L);
        // Anchored at its middle, so the card is centred on the place node rather than starting
        // there.
        card->setAnchorPoint({ 0.5f, 0.5f });
        card->setPosition(place->getPosition());
        root->addChild(card, 1);
    }
}

// An entry works in one of two ways: with a file, the scene is read and handed to `dress`; without
// one, `make` builds the node. The function for the chosen way must be set, since drawPreviews
// calls it without a test.
struct Preview {
    // Becomes part of the picture's file name, so two entries with the same name would overwrite
    // each other.
    std::string name;
    std::string file; // empty: built by `make` alone
    std::function<void(Node*, int)> dress;
    std::function<Node*(int)> make;
};

// One scene file may serve several entries with different dressing, as popup.ccbi does for three.
// The eleven entries in three languages make 33 pictures.
std::vector<Preview> previews()
{
    return {
        { "zarvid", "ccb/zarvid.ccbi", [](Node* r, int L) { dressZarvid(r, L, false); }, nullptr },
        { "zarvid-help", "ccb/zarvid.ccbi", [](Node* r, int L) { dressZarvid(r, L, true); }, nullptr },
        { "popup", "ccb/popup.ccbi", dressPopup, nullptr },
        { "popup-recording", "ccb/popup.ccbi", dressRecording, nullptr },
        { "popup-soundlists", "ccb/popup.ccbi", dressSoundLists, nullptr },
        { "popup_t", "ccb/popup_t.ccbi", dressPopupT, nullptr },
        { "popup_stars", "ccb/popup_stars.ccbi", dressStars, nullptr },
        { "listform", "", nullptr, [](int L) { return listRows(L, false); } },
        { "listform_t", "", nullptr, [](int L) { return listRows(L, true); } },
        { "notice", "ccb/notice.ccbi", dressNotice, nullptr },
        { "noticeform", "ccb/noticeform.ccbi",
            [](Node* r, int L) {
                dressCard(r, L);
                r->setPosition({ 37.5f, 220 });
            },
            nullptr },
    };
}

// Each preview in each language, drawn alone and written as a PNG into `out`; the number that failed.
int drawPreviews(shell::Shell& host, const std::string& out)
{
    engine::Director& director = engine::Director::get();
    bool first = true;
    int failures = 0;
    for (const Preview& preview : previews()) {
        for (int L = 0; L < 3; ++L) {
            engine::Scene* scene = engine::Scene::create();
            // Pop-ups, rows and the card are drawn over the screen's background colour.
            scene->addChild(engine::ColorLayer::create({ 244, 242, 250, 255 }));
            Node* root = nullptr;
            if (!preview.file.empty()) {
                engine::SceneReader reader;
                root = reader.readNodeGraphFromFile(preview.file);
                if (!root) {
                    std::fprintf(stderr, "%s: %s\n", preview.file.c_str(), reader.lastError().c_str());
                    // An unreadable file counts once per language, so 3 in all. `first` stays as
                    // it was, and the next scene that loads is still started in the right way.
                    ++failures;
                    continue;
                }
                preview.dress(root, L);
            } else {
                root = preview.make(L);
            }
            scene->addChild(root);
            // The director needs a running scene before one can be replaced, so the first goes
            // through runWithScene.
            if (first)
                director.runWithScene(scene);
            else
                director.replaceScene(scene);
            first = false;
            // Frames have to pass before the screenshot so that it shows the scene just set. Three
            // of them advance the clock by 0.05 seconds.
            for (int f = 0; f < 3; ++f)
                host.frame(1.0f / 60);
            // For example scene-previews/popup-en.png.
            std::string path = out + "/" + preview.name + "-" + languageNames[L] + ".png";
            if (host.saveScreenshot(path))
                std::printf("%s\n", path.c_str());
            else
                ++failures;
        }
    }
    return failures;
}

} // namespace

// Returns 0 when all pictures were written, 1 when the start or a picture failed, and 2 for a
// wrong command line.
int main(int argc, char** argv)
{
    std::string out = "scene-previews";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An --out without a directory after it fails this test and ends in the usage message.
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else {
            std::fprintf(stderr, "usage: zarvid-scene-preview [--out DIR]\n");
            return 2;
        }
    }
    shell::ShellOptions options = shell::ShellOptions::defaults();
    options.headless = true;
    options.screenshotDir = out;
    shell::Shell& host = shell::Shell::get();
    if (!host.open(options))
        return 1;
    engine::Director& director = engine::Director::get();
    director.setOpenGLView(host.view());
    // NoBorder scales the 615 by 800 design until it fills the view and cuts off what extends past
    // it.
    director.getOpenGLView()->setDesignResolutionSize(615, 800, engine::ResolutionPolicy::NoBorder);
    // Must come before any drawing: showFrame and putPicture look pictures up by name in this
    // cache.
    if (!engine::SpriteFrameCache::get().addSpriteFramesWithFile("ccb/Resources1.plist")) {
        std::fprintf(stderr, "zarvid-scene-preview: no sprite sheet under %s\n", engine::FileUtils::get().resourceRoot().c_str());
        return 1;
    }

    int failures = drawPreviews(host, out);
    // The last screenshot's picture is still in the pool: no frame follows it.
    engine::AutoreleasePool::current().drain();
    // The director is reset while the shell that gave it its view is still open.
    director.reset();
    host.close();
    return failures == 0 ? 0 : 1;
}
