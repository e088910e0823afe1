/*
 * Builds the main screen's node tree and ties it to settings, sounds and messages. create runs
 * init, which loads the sheet and fonts, then the scene file, and then fills in texts, pictures,
 * the sound-mode button and the list. Later steps find their nodes by tag under m_content, which
 * is an empty node when the scene file fails, so they have to cope with null. onEnter registers
 * the screen for touches and messages, and onExit takes it off again.
 */
#include "screens/main/alarmTitle.h"

#include "bridge/JniBridge.h"
#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/text/BMFontConfiguration.h"
#include "engine/text/LabelBMFont.h"
#include "engine/text/LabelTTF.h"
#include "engine/ui/ControlButton.h"
#include "screens/CharacterPicture.h"
#include "screens/ScreenChanger.h"
#include "screens/ScreenMessage.h"
#include "screens/main/MainScreenNodes.h"
#include "store/SettingsStore.h"
#include "text/TextCatalogue.h"
#include "widgets/ButtonCustom.h"
#include "widgets/ccbDefault.h"
#include "widgets/scrollParallax.h"

#include <algorithm>

using namespace mainscreen;

namespace {

constexpr const char* sheetFile = "ccb/Resources1.plist";
constexpr const char* weekFont = "ccb/fonts/godoWeek.fnt";
constexpr const char* numberFont = "ccb/fonts/godo80number.fnt";
constexpr const char* mainSceneFile = "ccb/zarvid.ccbi";
constexpr float edgeInset = 10;

constexpr const char* effects[] = { "mp3/tic.ogg", "mp3/changed.ogg", "mp3/done.ogg", "mp3/button.ogg", "mp3/mon_delete.ogg",
    "mp3/mon_slotChoice.ogg" };

// The part of the design width the device shows, from the runner's view.
alarmTitle::VisibleStrip currentStrip()
{
    engine::Director& director = engine::Director::get();
    const float design = 615;
    float visible = director.getVisibleSize().width;
    // Without a visible width the whole design counts as shown, which gives a strip from 0 to 615.
    if (visible <= 0)
        visible = design;
    return alarmTitle::visibleStrip(design, visible);
}

} // namespace

alarmTitle::VisibleStrip alarmTitle::visibleStrip(float designWidth, float visibleWidth)
{
    VisibleStrip strip;
    // A 615 design in a 500 view gives 57.5 to 557.5; in a view wider than the design the strip
    // stays 0 to 615.
    strip.left = std::max(0.0f, (designWidth - visibleWidth) / 2);
    strip.right = strip.left + std::min(visibleWidth, designWidth);
    return strip;
}

std::vector<std::string> alarmTitle::firstFramePictures()
{
    // These are the pictures behind the sheet and the two fonts that init loads, so a font added
    // there belongs in this list too.
    std::vector<std::string> pictures { engine::SpriteFrameCache::pictureOf(sheetFile) };
    for (const char* font : { weekFont, numberFont }) {
        for (std::string& page : engine::BMFontConfiguration::pagePictures(font))
            pictures.push_back(std::move(page));
    }
    return pictures;
}

engine::Scene* alarmTitle::scene()
{
    engine::Scene* scene = engine::Scene::create();
    alarmTitle* layer = create();
    if (!scene || !layer)
        return nullptr;
    scene->setTag(sceneTag);
    scene->addChild(layer, 0, layerTag);
    return scene;
}

alarmTitle* alarmTitle::create()
{
    // The new layer starts with one reference. A failed init gives it up at once; otherwise
    // autorelease does so later, so the caller must add the layer to a parent, as scene does, or
    // retain it.
    auto* layer = new alarmTitle;
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

alarmTitle::~alarmTitle() = default;

bool alarmTitle::init()
{
    if (!LayerCustom::init())
        return false;
    // Comes before the nodes are filled in, because showFrame and spriteFromSheet look their
    // pictures up in this sheet.
    engine::SpriteFrameCache::get().addSpriteFramesWithFile(sheetFile);
    pickerFont = weekFont;
    // The labels are not kept; the calls are made only to load the two fonts early.
    engine::LabelBMFont::create("", weekFont);
    engine::LabelBMFont::create("", numberFont);
    engine::AudioEngine& audio = engine::AudioEngine::get();
    for (const char* effect : effects)
        audio.preloadEffect(effect);
    audio.preloadBackgroundMusic("mp3/normal.ogg");

    m_mainFile = engine::RefPtr<ccbDefault>::adopt(ccbDefault::create(mainSceneFile));
    m_content = m_mainFile ? m_mainFile->getRootNode() : nullptr;
    const bool laidOut = m_content != nullptr;
    if (!laidOut) {
        // Without its scene file the screen still lists nothing and crashes nothing.
        m_content = engine::Node::create();
    }
    addChild(m_content);

    const int language = getCurrentLang();
    const std::string suffix = getCurrentLangString();
    const text::TextCatalogue& texts = text::catalogue();
    setLabel(childOf(childOf(m_content, listFrameTag), 1), texts.listTitle[language]);
    // A missing holder is passed on as null: childOf accepts that, and showFrame then does
    // nothing.
    engine::Node* holder = childOf(m_content, dragHolderTag);
    showFrame(childOf(m_content, characterPromptTag), "character_txt" + suffix + ".png");
    showFrame(childOf(holder, 1), "alarm" + suffix + ".png");
    showFrame(childOf(holder, 2), "timer" + suffix + ".png");

    placeSoundModeButton();
    // Null when the node is missing or is no sprite; PictureTap checks for that before its hit
    // test.
    m_alarmPicture = dynamic_cast<engine::Sprite*>(childOf(holder, 1));
    m_timerPicture = dynamic_cast<engine::Sprite*>(childOf(holder, 2));

    const VisibleStrip strip = currentStrip();
    for (int tag : { leftEdgeTag, menuButtonTag }) {
        // In a 500 view both nodes land at 57.5 + 10 = 67.5, just inside the visible left edge.
        if (engine::Node* node = childOf(m_content, tag))
            node->setPositionX(strip.left + edgeInset);
    }
    if (engine::Node* menu = childOf(m_content, menuButtonTag))
        setButton(menu, 0);

    // Must stay after placeSoundModeButton, which counts on the flag being clear. selectorFunction
    // sets it as well, but is not reached when no button was made.
    m_clickSound = true;
    m_editor.forgetContent();
    initCurrent(0);

    // A failed read counts as "not dismissed": the overlay shows.
    if (store::readTuto(databasePath(), 0) == 1) {
        if (engine::Node* overlay = childOf(m_content, helpOverlayTag))
            overlay->removeFromParentAndCleanup(true);
        // In the other branch init calls neither this nor readCharacter, as the help overlay is
        // shown instead.
        requestJni();
        readCharacter();
    } else {
        showHelpOverlay();
    }

    createList();
    // Done before fillList, so that nothing the filling may schedule or record is wiped out.
    unschedule(engine::selectorFloat(&alarmTitle::runTimerSchedule));
    m_timerPositions.clear();
    // Rows without the screen around them would be blank bars that a swipe could still delete.
    if (laidOut)
        fillList();

    m_armedDelete = nullptr;
    if (engine::Node* version = childOf(m_content, versionTag)) {
        setLabel(version, "V" + getVersionJni());
        // The right-hand counterpart of the left edge: 557.5 - 10 = 547.5 in a 500 view.
        version->setPositionX(strip.right - edgeInset);
    }
    return true;
}

void alarmTitle::placeSoundModeButton()
{
    engine::Node* holder = childOf(m_content, dragHolderTag);
    // Child 3 is a placeholder from the scene file that marks where the real button goes.
    engine::Node* place = childOf(holder, 3);
    const std::string suffix = getCurrentLangString();
    engine::Sprite* normal = spriteFromSheet("ccb/Resources1/add_rec" + suffix + ".png");
    engine::Sprite* pressed = spriteFromSheet("ccb/Resources1/add_mp3" + suffix + ".png");
    // Kept only once the holder owns it: without its scene file the button would be freed at the end of the
    // frame, and the screen's own hit tests would read it afterwards.
    m_soundMode = nullptr;
    if (!holder)
        return;
    m_soundMode = ButtonCustom::createWithImage(normal, pressed, "scale", "check", this,
        engine::selectorNode(&alarmTitle::selectorFunction));
    if (!m_soundMode)
        return;
    if (place) {
        m_soundMode->setPosition(place->getPosition());
        // The placeholder stays in the holder but gives up its tag, so that a lookup of tag 3
        // finds the button and not this node.
        place->setTag(-1);
    }
    m_soundMode->setTag(3);
    m_soundMode->setTouchOverSize(10);
    holder->addChild(m_soundMode, 0, 3);
    // Checked = MP3 mode; silent, because the click-sound flag is still clear.
    m_soundMode->setPressEnd();
}

void alarmTitle::createList()
{
    engine::Node* frame = childOf(m_content, listFrameTag);
    // The fixed size serves when the scene file has no frame to measure.
    const engine::Size view = frame ? frame->getContentSize() : engine::Size(575, 504);
    engine::Node* container = createScrollParallax("vertical", 3, view, this, engine::selectorNode(&alarmTitle::scheduleList),
        engine::selectorNode(&alarmTitle::touchFunction), spriteFromSheet("ccb/Resources1/scrollBar.png"), 0, 15, true,
        { 150, 244, 229, 255 }, false);
    if (!container)
        return;
    // The container is the node placed on the screen, while m_list is the scrolling part found
    // inside it: tag and position go to the first, scrolling and checking behaviour to the second.
    m_listContainer = container;
    container->setTag(listContainerTag);
    // The rows stand still but for a countdown's tick: the list is shown from a picture of them
    // while nothing changes in it (the editor's pickers turning above it, say).
    if (auto* clip = dynamic_cast<engine::ClippingNode*>(container))
        clip->setKeepsPicture(true);
    if (frame) {
        // With the size already taken from the frame, the same anchor and position lay the list
        // exactly over it.
        container->setAnchorPoint(frame->getAnchorPoint());
        container->setPosition(frame->getPosition());
    }
    m_list = scrollParallax::fromContainer(container);
    m_list->overlayColor = { 0, 0, 0, 0 };
    m_list->setZOrder(1);
    // One preview at a time: checking a row's preview unchecks the others.
    m_list->setCheckEnable(scrollParallax::CheckMode { .enabled = true, .toggles = false, .onTap = false, .selects = true });
    m_list->removeDirection = "left";
    // From here on m_content owns the container, and onExit finds it again by its tag.
    m_content->addChild(container);
}

void alarmTitle::initCurrent(int)
{
    // The argument is ignored: the editor is reset whatever number is passed.
    m_editor.reset();
}

void alarmTitle::setButton(engine::Node* node, int tag)
{
    if (!node)
        return;
    const engine::ControlEvent upInside = engine::ControlEvent::TouchUpInside;
    // Tag 0 means that the node is itself the button; any other tag names a child of the node,
    // which belongs to a popup and needs the touch priority below.
    if (tag == 0) {
        if (auto* button = dynamic_cast<engine::ControlButton*>(node))
            button->addTargetWithActionForControlEvents(this, engine::selectorNode(&alarmTitle::cursorFunc), upInside);
        return;
    }
    auto* button = dynamic_cast<engine::ControlButton*>(node->getChildByTag(tag));
    if (!button)
        return;
    button->addTargetWithActionForControlEvents(this, engine::selectorNode(&alarmTitle::cursorFunc), upInside);
    // Lower numbers are asked first, so a popup's button comes ahead of the screen's own listener
    // at -1.
    button->setTouchPriority(-2);
    // Button 5 gets its action and priority but leaves the blocking layer as it is.
    if (tag == 5)
        return;
    // A popup's touch-blocking layer.
    if (auto* blocker = dynamic_cast<engine::Layer*>(childOf(node->getParent(), 2))) {
        // Several buttons of one popup lead to this same layer, so each setter runs only when the
        // value really changes.
        if (!blocker->isTouchEnabled())
            blocker->setTouchEnabled(true);
        if (blocker->getTouchPriority() != -2)
            blocker->setTouchPriority(-2);
    }
}

void alarmTitle::selectorFunction(engine::Node*)
{
    if (m_clickSound)
        engine::AudioEngine::get().playEffect("mp3/button.ogg", false);
    // A cleared flag silences one call only, because it is set again here.
    m_clickSound = true;
}

void alarmTitle::onEnter()
{
    LayerCustom::onEnter();
    setKeypadEnabled(true);
    // Sees every touch before the list and the buttons, and leaves them theirs.
    engine::Director::get().getTouchDispatcher().addTargetedDelegate(this, -1, false);
    engine::AudioEngine& audio = engine::AudioEngine::get();
    // Music still playing from before ends when the main screen comes up.
    if (audio.isBackgroundMusicPlaying())
        audio.stopBackgroundMusic();
    // The centre calls back into this object, so the registration must end in onExit.
    engine::NotificationCenter::get().addObserver(this, engine::selectorRef(&alarmTitle::notify), screens::messageChannel);
}

void alarmTitle::onExit()
{
    // Undoes onEnter before the base class leaves the stage, so that neither the dispatcher nor
    // the notification centre calls a screen that is gone. The list is removed as well, and
    // onEnter does not make it again.
    engine::Director::get().getTouchDispatcher().removeDelegate(this);
    if (engine::Node* container = childOf(m_content, listContainerTag))
        container->removeFromParentAndCleanup(true);
    engine::NotificationCenter::get().removeAllObservers(this);
    LayerCustom::onExit();
}

void alarmTitle::notify(engine::Ref* message)
{
    // Other payloads on the same channel are not for this screen and are dropped.
    if (screens::messagePayload(message) != screens::messageNotify)
        return;
    // The ringing screen opens through the delay and not from within the notification call itself.
    screens::afterMessageDelay(this, [] { screens::openRingingScreen(); });
}

void alarmTitle::readCharacter()
{
    // "" for NULL, empty or an unreadable settings row: the built-in character and the prompt stay.
    const std::string name = store::readCharacter(databasePath());
    if (name.empty())
        return;
    // The prompt asks for a character, so it goes once a stored one is found.
    if (engine::Node* prompt = childOf(m_content, characterPromptTag))
        prompt->setVisible(false);
    showCharacter(name);
}

void alarmTitle::showCharacter(const std::string& name)
{
    screens::showCharacterPicture(dynamic_cast<engine::Sprite*>(childOf(m_content, characterTag)), name);
}

void alarmTitle::initCharacter(const std::string& name)
{
    report("initCharacter " + name);
    // Shown before it is saved, so a failed write does not hold the picture back. A saved name is
    // picked up by readCharacter when the screen is next built.
    showCharacter(name);
    if (engine::Node* prompt = childOf(m_content, characterPromptTag))
        prompt->setVisible(false);
    // The runner logs a write that fails; the picture then shows for this run only.
    static_cast<void>(store::saveCharacter(databasePath(), name));
}
