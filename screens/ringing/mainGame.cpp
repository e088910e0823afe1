/*
 * Runs the ringing screen. init loads the layout, fills the card with clock, date and memo, reads
 * the entry that rings and starts its sound; each step uses what an earlier one left in the
 * members. After that the done button is either tapped to dismiss or dragged towards one of two
 * snooze pictures. Once an exit has begun, m_leaving keeps the tap and back key handlers from
 * starting another. Each way out restores the volume first and ends the ringing last, with a
 * snooze command sent in between.
 */
#include "screens/ringing/mainGame.h"

#include "bridge/JniBridge.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/Touch.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/text/LabelBMFont.h"
#include "engine/text/LabelTTF.h"
#include "engine/text/Utf8Codec.h"
#include "engine/ui/ControlButton.h"
#include "screens/CharacterPicture.h"
#include "screens/ScreenChanger.h"
#include "screens/ScreenMessage.h"
#include "screens/ringing/RingFadeIn.h"
#include "screens/ringing/RingingExit.h"
#include "store/AlarmRecord.h"
#include "store/AlarmStore.h"
#include "store/SettingsStore.h"
#include "widgets/ButtonCustom.h"
#include "widgets/scrollParallax.h"

#include <algorithm>

namespace {

constexpr const char* spriteSheet = "ccb/Resources1.plist";
constexpr const char* weekFont = "ccb/fonts/godoWeek.fnt";
constexpr const char* numberFont = "ccb/fonts/godo80number.fnt";
constexpr const char* noticeFile = "ccb/notice.ccbi";
constexpr const char* cardFile = "ccb/noticeform.ccbi";
constexpr const char* doneFrame = "ccb/Resources1/done";
constexpr const char* clickSound = "mp3/button.ogg";
// Frame names in code carry the sheet's folder; the cache knows them without it.
constexpr std::size_t sheetPrefixLength = 15;

constexpr engine::Color3B timerTint { 208, 190, 238 };
// How far short of a marker the done button counts as dropped on its snooze picture.
constexpr float snoozeReach = 30;
constexpr float slideDuration = 0.3f;
// Used for the button's own tap area and for the drag test in touchBegan, so both react to the
// same enlarged area.
constexpr int doneTouchMargin = 10;
constexpr int leftEdgeInset = 10;

// The left edge of the part of the design area the device shows: a screen
// narrower than the design cuts its sides equally.
float visibleLeftEdge()
{
    return std::max(0.0f, engine::Director::get().getVisibleOrigin().x);
}

// 7 gives "07" and 12 gives "12"; a negative value is left without padding.
std::string twoDigits(int value)
{
    return (value >= 0 && value < 10 ? "0" : "") + text::itoa(value);
}

// Changes the picture only when the node is a sprite and the cache knows the frame. Otherwise the
// layout's own picture stays.
void showFrame(engine::Node* node, const std::string& frameName)
{
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::get().spriteFrameByName(frameName); sprite && frame)
        sprite->setDisplayFrame(frame);
}

// A node that is missing or is neither kind of label is passed over, so callers need not check
// what the layout holds.
void setLabel(engine::Node* node, const std::string& value)
{
    if (auto* bm = dynamic_cast<engine::LabelBMFont*>(node))
        bm->setString(value);
    else if (auto* ttf = dynamic_cast<engine::LabelTTF*>(node))
        ttf->setString(value);
}

// The card has room for this many lines of memo between the clock and the date.
constexpr int memoLines = 2;

// Shows `text` in the wrapping label, cut after whole characters and ended with ".."
// when it would take more than `lines` lines, so that a long memo never runs over the
// clock and the date.
void setWrappedText(engine::LabelTTF* label, const std::string& text, int lines)
{
    label->setString("0");
    const float room = label->getContentSize().height * static_cast<float>(lines) + 0.5f;
    label->setString(text);
    if (label->getContentSize().height <= room)
        return;
    // The height grows with the characters kept: the most that fit is found by halving.
    std::size_t fits = 0;
    // `fits` is the longest length known to fit and `over` the shortest known not to, starting
    // with the whole text that has just failed. If 6 of 10 characters fit, the loop tries 5, 7 and
    // 6 and stops at 6 and 7. Lengths count characters, not bytes.
    std::size_t over = engine::utf8::length(text);
    while (over - fits > 1) {
        const std::size_t middle = fits + (over - fits) / 2;
        label->setString(engine::utf8::prefix(text, middle) + "..");
        if (label->getContentSize().height <= room)
            fits = middle;
        else
            over = middle;
    }
    // Set once more because the last length tried may have been one that was too long. When not
    // even one character fits, only ".." remains.
    label->setString(engine::utf8::prefix(text, fits) + "..");
}

// Passes a null node on as null, so a lookup inside a looked-up node needs no check in between.
engine::Node* childOf(engine::Node* node, int tag)
{
    return node ? node->getChildByTag(tag) : nullptr;
}

} // namespace

engine::Scene* mainGame::scene()
{
    engine::Scene* scene = engine::Scene::create();
    mainGame* layer = create();
    if (!scene || !layer)
        return nullptr;
    scene->setTag(sceneTag);
    scene->addChild(layer, 0, layerTag);
    return scene;
}

// The new layer starts with one reference. A failed init gives it back at once; otherwise the
// autorelease pool takes it, so the caller has to add or retain the layer to keep it.
mainGame* mainGame::create()
{
    auto* layer = new mainGame;
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// The texts must be in place before init runs, since fillCard, dateText and readRingingEntry pick
// from them by language.
mainGame::mainGame()
{
    const text::TextCatalogue& texts = text::catalogue();
    m_noMemo = texts.noMemo;
    m_monthNames = texts.monthNames;
    m_yearSuffix = texts.yearSuffix;
    m_daySuffix = texts.daySuffix;
    m_dayCountWord = texts.dayCountWord;
    m_hourSuffix = texts.hourSuffix;
    m_minuteSuffix = texts.minuteSuffix;
    m_weekdayNames = texts.weekdayNames;
    m_amPm = texts.amPm;
}

mainGame::~mainGame() = default;

bool mainGame::init()
{
    if (!LayerCustom::init())
        return false;
    m_dragging = false;

    // Loaded before any picture is set: dressPictures and addDoneButton find their frames by name
    // in this cache.
    engine::SpriteFrameCache::get().addSpriteFramesWithFile(spriteSheet);
    m_pickerFont = weekFont;
    // Made once and dropped, so that later labels find both fonts cached.
    engine::LabelBMFont::create("", weekFont);
    engine::LabelBMFont::create("", numberFont);

    engine::AudioEngine& audio = engine::AudioEngine::get();
    if (audio.isBackgroundMusicPlaying())
        audio.stopBackgroundMusic();

    m_sceneFile = engine::RefPtr<ccbDefault>::adopt(ccbDefault::create(noticeFile));
    m_content = m_sceneFile->getRootNode();
    if (m_content)
        addChild(m_content);

    // With a visible origin of 40 both nodes go to x = 50, and with 0 to x = 10.
    const float left = visibleLeftEdge() + leftEdgeInset;
    if (engine::Node* edge = childOf(m_content, leftEdgeTag))
        edge->setPositionX(left);
    if (engine::Node* control = childOf(m_content, controlButtonTag)) {
        control->setPositionX(left);
        setButton(control, 0);
    }

    // The order matters: placeCardList sets the card that fillCard and readRingingEntry write to,
    // and readRingingEntry sets the sound path that startSound plays.
    placeCardList();
    fillCard();
    readRingingEntry();
    dressPictures();
    addDoneButton();
    startSound();
    requestJni();
    readCharacter();
    return true;
}

// The card becomes the single row of a scroll list that has the card's own size and stands where
// the layout marks its place.
void mainGame::placeCardList()
{
    engine::RefPtr<ccbDefault> cardFileWrapper = engine::RefPtr<ccbDefault>::adopt(ccbDefault::create(cardFile));
    m_card = cardFileWrapper->getRootNode();
    if (!m_card || !m_content)
        return;
    const engine::Size cardSize = m_card->getContentSize();
    m_card->setTag(1);
    m_card->setAnchorPoint({ 0.5f, 0.5f });
    // With the anchor in the middle, half the size puts the card's lower left corner at the row's
    // origin: a card of 300 by 200 goes to 150, 100.
    m_card->setPosition(cardSize.width / 2, cardSize.height / 2);

    engine::Node* box = createScrollParallax("vertical", 0, cardSize, this, nullptr, nullptr, nullptr, 0, 10, false,
        { 0, 0, 0, 0 }, false);
    scrollParallax* list = scrollParallax::fromContainer(box);
    if (!list)
        return;
    if (engine::Node* place = childOf(m_content, cardPlaceTag))
        box->setPosition(place->getPosition());
    list->insertArray(m_card.get(), { 0, 0, 0, 0 }, cardSize.height);
    m_content->addChild(box);
    list->setUpdate();
    list->runOnceSchedule(0);
}

void mainGame::fillCard()
{
    const int language = getCurrentLang();
    // Reduced to 0 or 1 because it is used as an index; anything but 1 counts as the first half of
    // the day.
    const int pm = getTime(schedule::FieldPm, 0, schedule::UnitSeconds) == 1 ? 1 : 0;
    setLabel(childOf(m_card.get(), cardAmPmTag), m_amPm[language][pm]);
    setLabel(childOf(m_card.get(), cardClockTag),
        twoDigits(getTime(schedule::FieldHour12, 0, schedule::UnitSeconds)) + ":"
            + twoDigits(getTime(schedule::FieldMinute, 0, schedule::UnitSeconds)));
    const int year = getTime(schedule::FieldYear, 0, schedule::UnitSeconds);
    const int month = getTime(schedule::FieldMonth, 0, schedule::UnitSeconds);
    const int day = getTime(schedule::FieldDay, 0, schedule::UnitSeconds);
    setLabel(childOf(m_card.get(), cardDateTag),
        dateText(getCurrentLangVer(), language, year, month, day, getDayOfWeek(year, month, day)));
}

// `variant` sets the order of the parts, `language` the words. The range check keeps every table
// index valid, and a value outside it, like an unknown variant, gives an empty text.
std::string mainGame::dateText(int variant, int language, int year, int month, int day, int weekday) const
{
    if (language < 0 || language > 2 || month < 1 || month > 12 || weekday < 0 || weekday > 6)
        return {};
    const std::string y = itoa(year) + m_yearSuffix[language];
    const std::string d = itoa(day) + m_daySuffix[language];
    const std::string m = m_monthNames[language][month - 1];
    const std::string w = m_weekdayNames[language][weekday];
    switch (variant) {
    case 0:
    case 2:
        // Month and day stand together without a space in this order, unlike in the other two.
        return y + " " + m + d + " " + w;
    case 1:
        return w + " " + m + " " + d + " " + y;
    case 3:
        return w + " " + d + " " + m + " " + y;
    default:
        return {};
    }
}

void mainGame::readRingingEntry()
{
    m_ringingRowid = getCurrentSlotJni();
    std::string memo;
    std::string path;
    // No record leaves the kind at -1; a record's kind reads as 1, 2 or 0 for NULL.
    int kind = -1;
    store::selectRingingEntry(databasePath(), m_ringingRowid, memo, path, kind);
    const bool found = kind != -1;
    m_soundPath = path;
    // A missing record and an empty memo both show the "no memo" text of the current language.
    const std::string shown = found && !memo.empty() ? memo : m_noMemo[getCurrentLang()];
    if (auto* memoLabel = dynamic_cast<engine::LabelTTF*>(childOf(m_card.get(), cardMemoTag)))
        setWrappedText(memoLabel, shown, memoLines);
    else
        setLabel(childOf(m_card.get(), cardMemoTag), shown);
    if (kind == 2) {
        if (engine::Node* background = childOf(m_card.get(), cardBackgroundTag))
            background->setColor(timerTint);
    }
    // A record without a sound path rings with the default sound, as one whose
    // file is gone or cannot be played does (startSound): an alarm must never
    // ring silently. Without any record there is nothing to ring for.
    if (found && m_soundPath.empty())
        m_soundPath = store::defaultSoundPath;
}

void mainGame::dressPictures()
{
    const std::string suffix = getCurrentLangString();
    showFrame(childOf(m_content, characterPromptTag), "character_txt" + suffix + ".png");
    engine::Node* holder = childOf(m_content, dragHolderTag);
    showFrame(childOf(holder, snooze10Tag), "snooze10" + suffix + ".png");
    showFrame(childOf(holder, snooze5Tag), "snooze5" + suffix + ".png");
}

// Replaces the layout's placeholder with a working button that takes over its position, z order
// and tag. The snooze pictures are looked up here too, so without a placeholder there is neither a
// tap nor a drag.
void mainGame::addDoneButton()
{
    engine::Node* holder = childOf(m_content, dragHolderTag);
    engine::Node* place = childOf(holder, doneButtonTag);
    if (!place)
        return;
    const std::string frame = std::string(doneFrame) + getCurrentLangString() + ".png";
    // Cuts the 15 characters of "ccb/Resources1/" off the front, leaving a name that begins with
    // "done".
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName(frame.substr(sheetPrefixLength));
    ButtonCustom* button = ButtonCustom::createWithImage(normal, nullptr, "scale", "check", this,
        engine::selectorNode(&mainGame::selectorFunction));
    if (!button)
        return;
    button->setPosition(place->getPosition());
    // Frees the tag, so that a lookup by doneButtonTag finds the new button and not the
    // placeholder.
    place->setTag(-1);
    button->setTouchOverSize(doneTouchMargin);
    holder->addChild(button, place->getZOrder(), doneButtonTag);
    m_doneButton = button;
    m_snooze10 = dynamic_cast<engine::Sprite*>(holder->getChildByTag(snooze10Tag));
    m_snooze5 = dynamic_cast<engine::Sprite*>(holder->getChildByTag(snooze5Tag));
}

void mainGame::startSound()
{
    if (m_soundPath.empty())
        return;
    engine::AudioEngine& audio = engine::AudioEngine::get();
    // Only a working sound device can tell an unplayable file from a silent machine.
    if (m_soundPath != store::defaultSoundPath && audio.isAvailable() && !audio.preloadBackgroundMusic(m_soundPath))
        m_soundPath = store::defaultSoundPath;
    const int fadeSeconds = getRingFadeSecondsJni();
    // Creating the fade sets the quiet starting volume at once. That has to come before the
    // playback below, or the ring would begin at full volume.
    if (fadeSeconds > 0)
        addChild(ringing::RingFadeIn::create(static_cast<float>(fadeSeconds)));
    // Repeats until something stops it, unlike the editor's preview.
    audio.playBackgroundMusic(m_soundPath, true);
    // A ring that cannot be heard must not be relied on: said here, and on its desktop notice
    // for whoever is not looking at the window.
    if (!audio.isAvailable()) {
        toastJni(text::catalogue().noSoundMessage[getCurrentLang()]);
        registerJni(m_ringingRowid, bridge::CommandCode::ringingUnheard);
    }
}

// An empty name means no character has been chosen. The prompt then stays visible, and touchBegan
// lets it be tapped.
void mainGame::readCharacter()
{
    const std::string name = store::readCharacter(databasePath());
    if (name.empty())
        return;
    if (engine::Node* prompt = childOf(m_content, characterPromptTag))
        prompt->setVisible(false);
    showCharacter(name);
}

void mainGame::showCharacter(const std::string& name)
{
    screens::showCharacterPicture(dynamic_cast<engine::Sprite*>(childOf(m_content, characterTag)), name);
}

// Saves the choice as well as showing it, so readCharacter finds it the next time the screen
// opens.
void mainGame::initCharacter(const std::string& name)
{
    m_reports.push_back("initCharacter " + name);
    if (engine::Node* prompt = childOf(m_content, characterPromptTag))
        prompt->setVisible(false);
    // The runner logs a write that fails; the picture then shows for this run only.
    static_cast<void>(store::saveCharacter(databasePath(), name));
    showCharacter(name);
}

void mainGame::onEnter()
{
    LayerCustom::onEnter();
    setKeypadEnabled(true);
    setTouchPriority(-1);
    // Touches are passed on, so the done button can take the same touch as a tap while this layer
    // follows it as a drag.
    setSwallowsTouches(false);
    setTouchEnabled(true);
    engine::NotificationCenter::get().addObserver(this, engine::selectorRef(&mainGame::notify), screens::messageChannel);
    registerJni(0, bridge::CommandCode::ringingShown);
    registerJni(0, bridge::CommandCode::ringingVolume);
}

void mainGame::onExit()
{
    LayerCustom::onExit();
    setTouchEnabled(false);
    // Undoes the registration from onEnter; without it the centre would go on calling a screen
    // that has left.
    engine::NotificationCenter::get().removeAllObservers(this);
}

// Accepts every touch wherever it lands, so touchBegan claims them all and the later moves and the
// end arrive here too.
bool mainGame::containsTouchLocation(engine::Touch* touch)
{
    return true;
}

bool mainGame::touchBegan(engine::Touch* touch)
{
    m_dragging = false;
    // Must come before the button's actions are stopped: the snooze slide ends in a call to leave,
    // and stopping it would keep the screen from ever closing.
    if (m_leaving)
        return containsTouchLocation(touch);
    if (m_doneButton && onoffTouch(m_doneButton, doneTouchMargin).containsPoint(touch->getLocation())) {
        // Catches a button that is still sliding back, so the finger takes it over where it is.
        m_doneButton->stopAllActions();
        m_dragging = true;
    }
    engine::Node* prompt = childOf(m_content, characterPromptTag);
    if (prompt && prompt->isVisible() && onoffTouch(prompt, 0).containsPoint(touch->getLocation()))
        registerJni(0, bridge::CommandCode::chooseCharacter);
    return containsTouchLocation(touch);
}

// Moves the button by the finger's step, not to the finger's position, so it does not jump when
// touched off centre. It stays between the two pictures: at 390 with the right one at 400, a step
// of 30 ends at 400.
void mainGame::touchMoved(engine::Touch* touch)
{
    if (!m_dragging || !m_doneButton || !m_snooze5 || !m_snooze10)
        return;
    const float left = m_snooze5->getPositionX();
    const float right = m_snooze10->getPositionX();
    const float x = m_doneButton->getPositionX();
    // A button exactly on either limit passes this check, so it can be dragged back from the end.
    if (x < left || x > right)
        return;
    const float next = std::clamp(x + (touch->getLocation().x - touch->getPreviousLocation().x), left, right);
    m_doneButton->setPositionX(next);
}

void mainGame::touchEnded(engine::Touch* touch)
{
    if (!m_dragging || !m_doneButton)
        return;
    engine::Node* holder = childOf(m_content, dragHolderTag);
    engine::Node* rightMarker = childOf(holder, rightMarkerTag);
    engine::Node* leftMarker = childOf(holder, leftMarkerTag);
    const float x = m_doneButton->getPositionX();
    // With the marker at 400 and a reach of 30, dropping the button at 371 snoozes, while 370 lets
    // it slide back. The left side mirrors this.
    if (rightMarker && m_snooze10 && x > rightMarker->getPositionX() - snoozeReach) {
        snoozeTo(m_snooze10, bridge::CommandCode::snoozeLong);
    } else if (leftMarker && m_snooze5 && x < leftMarker->getPositionX() + snoozeReach) {
        snoozeTo(m_snooze5, bridge::CommandCode::snoozeShort);
    } else {
        slideBack();
    }
}

// A cancelled touch never snoozes, even when the button is already on a picture. Once an exit
// runs, the button is left to that movement.
void mainGame::touchCancelled(engine::Touch* touch)
{
    if (m_dragging && m_doneButton && !m_leaving)
        slideBack();
    m_dragging = false;
}

void mainGame::slideBack()
{
    const engine::Vec2 centre(m_doneButton->getParent()->getContentSize().width / 2, m_doneButton->getPositionY());
    m_doneButton->runAction(engine::EaseBackOut::create(engine::MoveTo::create(slideDuration, centre)));
}

// Shared by the drag and the keyboard, which both check for the done button before calling. The
// command is sent only after the slide of 0.3 seconds, but m_leaving is set right away so that no
// other exit starts in the meantime.
void mainGame::snoozeTo(engine::Node* picture, bridge::CommandCode code)
{
    m_leaving = true;
    m_doneButton->enabled = false;
    // Only x comes from the picture; keeping the button's own height makes it slide level.
    const engine::Vec2 target(picture->getPositionX(), m_doneButton->getPositionY());
    m_doneButton->runAction(engine::Sequence::create({
        engine::EaseBackOut::create(engine::MoveTo::create(slideDuration, target)),
        engine::CallFunc::create([this, code] { leave(code); }),
    }));
}

// Dismisses without sending any command. The sender is not used, so the keyboard can call this
// just as the button does.
void mainGame::selectorFunction(engine::Node* sender)
{
    if (m_leaving)
        return;
    m_leaving = true;
    setVolumeRestoreJni();
    engine::AudioEngine::get().playEffect(clickSound);
    ringing::endRinging();
}

void mainGame::keyBackClicked()
{
    // A snooze on its way keeps its command; the back key then has nothing left to do.
    if (m_leaving)
        return;
    m_leaving = true;
    // No snooze value means a plain dismissal, as with the done button but without its click
    // sound.
    leave(std::nullopt);
}

void mainGame::leave(std::optional<bridge::CommandCode> snooze)
{
    setVolumeRestoreJni();
    // Sent before the ringing ends, since ending it stops the app.
    if (snooze)
        registerJni(m_ringingRowid, *snooze);
    ringing::endRinging();
}

// Tag 0 means that `node` is the button itself; any other tag names a child of it. Only such a
// child also gets the raised touch priority, along with the layer tagged 2 beside its parent node.
void mainGame::setButton(engine::Node* node, int tag)
{
    auto* button = dynamic_cast<engine::ControlButton*>(tag == 0 ? node : childOf(node, tag));
    if (!button)
        return;
    button->addTargetWithActionForControlEvents(this, engine::selectorNode(&mainGame::cursorFunc),
        engine::ControlEvent::TouchUpInside);
    if (tag == 0)
        return;
    button->setTouchPriority(-2);
    if (tag == 5 || !node->getParent())
        return;
    if (auto* blocker = dynamic_cast<engine::Layer*>(node->getParent()->getChildByTag(2))) {
        if (!blocker->isTouchEnabled())
            blocker->setTouchEnabled(true);
        if (blocker->getTouchPriority() != -2)
            blocker->setTouchPriority(-2);
    }
}

void mainGame::cursorFunc(engine::Node* sender)
{
    auto* button = dynamic_cast<engine::ControlButton*>(sender);
    if (!button)
        return;
    // Off while its command is handled, so one press cannot send it twice. The control button is
    // switched on again right after.
    button->setEnabled(false);
    if (button->getTag() == controlButtonTag) {
        registerJni(0, bridge::CommandCode::controlBox);
        button->setEnabled(true);
    }
}

// Opens another screen after a delay, for a new ringing or for the main screen. Other payloads are
// ignored.
void mainGame::notify(engine::Ref* message)
{
    std::string payload = screens::messagePayload(message);
    if (payload == screens::messageNotify) {
        // The entry that rings now gets a screen of its own.
        screens::afterMessageDelay(this, [] { screens::openRingingScreen(); });
    } else if (payload == screens::messageTitle) {
        screens::afterMessageDelay(this, [] { screens::openMainScreen(); });
    }
}
