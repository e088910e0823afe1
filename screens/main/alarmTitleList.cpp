// The main screen's list: filling it from the database, building rows as they come near the
// view, the row buttons, the countdown of running timers and the slide-in of the first rows.
#include "screens/main/alarmTitle.h"

#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/ColorLayer.h"
#include "schedule/TimeTexts.h"
#include "screens/main/AlarmRowView.h"
#include "screens/main/ListRowSource.h"
#include "screens/main/MainScreenNodes.h"
#include "store/AlarmStore.h"
#include "store/RowDictionary.h"
#include "widgets/ButtonCustom.h"
#include "widgets/NodeCustom.h"
#include "widgets/ccbDefault.h"
#include "widgets/scrollParallax.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace mainscreen;

namespace {

constexpr float rowLength = 100;
constexpr int slidingRows = 4;
constexpr float slideDistance = 600;
constexpr float slideDuration = 0.8f;
constexpr int pickerListsBelow = 700;
constexpr int soundListsBelow = 800;
constexpr int selectingPickersBelow = 600;
constexpr int removedEntryZ = -98;
constexpr int removedBackgroundZ = -99;
constexpr int keepContentTag = 77;
constexpr std::size_t pathField = 2;
constexpr int rowsBeforeFirstFrame = 100;
constexpr int rowsPerFrame = 4096;
constexpr std::size_t altimerField = 3;

schedule::AlarmTime timeOf(const engine::Dictionary& row)
{
    return store::recordFromRowDictionary(row).time;
}

} // namespace

void alarmTitle::fillList()
{
    if (!m_list)
        return;
    // The first records fill the view and more; the others follow, a part every frame after the
    // first, so that a long list paints as soon as a short one.
    m_rows = engine::RefPtr<screens::ListRowSource>::adopt(new screens::ListRowSource);
    m_rows->table().loadPart(databasePath(), rowsBeforeFirstFrame);
    appendRows(0);
    if (!m_rows->table().complete())
        schedule(engine::selectorFloat(&alarmTitle::loadMoreRows), 0);
    m_list->runOnceSchedule(0);
    schedule(engine::selectorFloat(&alarmTitle::runTimerSchedule), 1.0f);
    slideIn(m_list->getEntryCount());
}

void alarmTitle::loadMoreRows(float)
{
    store::RowTable& table = m_rows->table();
    const std::size_t from = table.size();
    table.loadPart(databasePath(), rowsPerFrame);
    appendRows(from);
    if (table.complete())
        unschedule(engine::selectorFloat(&alarmTitle::loadMoreRows));
}

void alarmTitle::finishListLoad()
{
    while (m_rows && !m_rows->table().complete())
        loadMoreRows(0);
}

void alarmTitle::appendRows(std::size_t from)
{
    engine::AudioEngine& audio = engine::AudioEngine::get();
    const store::RowTable& table = m_rows->table();
    for (std::size_t row = from; row < table.size(); ++row) {
        // Most records share a few sounds: each is asked for once, not once per record.
        const std::string_view path = table.text(row, pathField);
        if (m_rows->firstOfSound(path))
            audio.preloadBackgroundMusic(std::string(path));
        const int kind = table.number(row, altimerField);
        // Records of another kind have no row to show them; they stay in the file untouched.
        if (kind != schedule::kindAlarm && kind != schedule::kindTimer)
            continue;
        // The entry's dictionary is made from the table as its row comes near the view.
        m_list->insertDict(nullptr, kind == schedule::kindAlarm ? alarmRowColour : timerRowColour, rowLength);
        const int position = static_cast<int>(m_list->getArray()->count());
        m_list->getNode(position)->setDictSource(m_rows.get(), static_cast<int>(row));
        // The countdown finds a timer by its entry number, which counts only listed records.
        if (kind == schedule::kindTimer)
            m_timerPositions.push_back(position);
    }
    m_list->setUpdate();
}

void alarmTitle::slideIn(int count)
{
    for (int i = 1; i <= std::min(count, slidingRows); ++i) {
        NodeCustom* entry = m_list->getNode(i);
        engine::ColorLayer* layer = m_list->getLayer(i);
        if (!entry || !layer)
            continue;
        const engine::Vec2 home(std::trunc(entry->getPositionX()), entry->getPositionY());
        const engine::Vec2 layerHome(entry->getPositionX(), entry->getPositionY());
        entry->setPositionX(entry->getPositionX() - slideDistance);
        entry->runAction(engine::Sequence::create({ engine::DelayTime::create(0.05f * static_cast<float>(i)),
            engine::EaseExponentialOut::create(engine::MoveTo::create(slideDuration, home)) }));
        layer->setPositionX(layer->getPositionX() - slideDistance);
        layer->runAction(engine::Sequence::create({ engine::DelayTime::create(0.1f * static_cast<float>(i)),
            engine::EaseExponentialOut::create(engine::MoveTo::create(slideDuration, layerHome)) }));
    }
}

void alarmTitle::scheduleList(engine::Node* node)
{
    auto* list = dynamic_cast<scrollParallax*>(node);
    if (!list || !list->getArray())
        return;
    engine::Array* items = list->getArray();
    // Each entry's type is looked at once for both walks, and a background only
    // where it is used: a long list is walked whole on every update.
    std::vector<NodeCustom*> entries;
    entries.reserve(items->count());
    int spacers = 0;
    for (std::size_t i = 0; i < items->count(); ++i) {
        auto* entry = items->at<NodeCustom>(i);
        entries.push_back(entry);
        if (entry && entry->getZOrder() == removedEntryZ)
            ++spacers;
    }
    const int reach = spacers + list->getViewCount();
    const engine::Vec2 reference = list->isMixed() ? list->getCurrentLocationPosition() : engine::Vec2();
    for (NodeCustom* entry : entries) {
        if (!entry)
            continue;
        const bool near = list->isMixed() ? onoffTouch(entry, list->getViewCount()).containsPoint(reference)
                                          : std::abs(list->getPositionIndex() - entry->getTag()) <= reach;
        if (!near) {
            if (entry->holdsDict() && !entry->getChildByTag(keepContentTag))
                entry->giveBackDict();
            if (entry->getParent() && !entry->getChildByTag(keepContentTag)) {
                engine::ColorLayer* layer = list->getLayer(entry->getTag());
                entry->removeAllChildrenWithCleanup(true);
                entry->removeFromParentAndCleanup(true);
                if (layer) {
                    layer->removeFromParentAndCleanup(true);
                    list->getAttachedBackgrounds()->removeObject(layer);
                }
            }
            if (entry->getZOrder() == removedEntryZ && entry->getParent())
                entry->removeFromParentAndCleanup(true);
            continue;
        }
        engine::ColorLayer* layer = list->getLayer(entry->getTag());
        if (layer && !layer->getParent() && layer->getZOrder() != removedBackgroundZ) {
            list->addChild(layer, layer->getZOrder());
            list->getAttachedBackgrounds()->addObject(layer);
        }
        if (!entry->getParent())
            list->addChild(entry, entry->getZOrder());
        if (entry->getChildrenCount() == 0)
            buildRowContent(entry, list);
    }
    const int parentTag = list->getParent() ? list->getParent()->getTag() : 0;
    if (parentTag < selectingPickersBelow)
        pickerSelection(list);
}

engine::Node* alarmTitle::buildRowContent(NodeCustom* entry, scrollParallax* list)
{
    engine::Dictionary* row = entry->getDict();
    const int parentTag = list->getParent() ? list->getParent()->getTag() : 0;
    // The editor's pickers and sound lists.
    if (parentTag < soundListsBelow)
        return m_editor.buildListRow(entry, parentTag < pickerListsBelow);
    if (!row)
        return nullptr;
    const int kind = row->intForKey("altimer");
    engine::RefPtr<ccbDefault> file = engine::RefPtr<ccbDefault>::adopt(
        ccbDefault::create(kind == schedule::kindTimer ? "ccb/listform_t.ccbi" : "ccb/listform.ccbi"));
    engine::Node* root = file ? file->getRootNode() : nullptr;
    if (!root)
        return nullptr;
    screens::AlarmRowView::fill(root, *row, getCurrentLang(), getCurrentLangVer(), getCurrentLangString());
    entry->addChild(root, 0, rowRootTag);
    addRowButtons(root, entry, list);
    return root;
}

void alarmTitle::addRowButtons(engine::Node* root, NodeCustom* entry, scrollParallax* list)
{
    const std::optional<screens::RowButtons> buttons = screens::AlarmRowView::makeButtons(root);
    if (!buttons)
        return;
    ButtonCustom* preview = buttons->preview;
    ButtonCustom* toggle = buttons->toggle;
    ButtonCustom* remove = buttons->remove;
    // The entry outlives its buttons, and the list and the screen outlive the entry: plain pointers.
    preview->initWithFunc([this, preview, entry, list] { previewToggled(preview, entry, list); });
    toggle->initWithFunc([this, toggle, entry, list] { switchCommand(toggle, entry, list); });
    remove->initWithFunc([this, remove, entry, list] { deleteCommand(remove, list, entry); });
    entry->addChild(preview, 0, previewTag);
    entry->addChild(toggle, 0, switchTag);
    entry->addChild(remove, 0, deleteTag);

    engine::Dictionary* row = entry->getDict();
    engine::ColorLayer* layer = list->getLayer(entry->getTag());
    const bool on = row && row->intForKey("onoff") != 0;
    if (!on) {
        toggle->setNormal();
        if (layer)
            layer->runAction(engine::FadeTo::create(0.5f, 70));
    } else {
        toggle->setPressed();
        if (layer)
            layer->runAction(engine::FadeIn::create(0.5f));
    }
    // A running timer whose end passed while the app was closed: paused with nothing left, off.
    if (row && row->intForKey("year") != 0 && toggle->getCheck() && row->intForKey("altimer") == schedule::kindTimer
        && schedule::hasPassed(timeOf(*row).moment()))
        silentClick(toggle);
}

// Clicks the toggle with m_clickSound lowered. The flag is raised again right after the call, so
// it covers only what setClicked runs directly, not work put off until later.
void alarmTitle::silentClick(ButtonCustom* toggle)
{
    m_clickSound = false;
    toggle->setClicked();
    m_clickSound = true;
}

// Runs after the button has changed state, so an unchecked button means stop. A new preview first
// stops whatever is playing, then plays its sound once without looping.
void alarmTitle::previewToggled(ButtonCustom* toggle, NodeCustom* entry, scrollParallax* list)
{
    engine::AudioEngine& audio = engine::AudioEngine::get();
    if (!toggle->getCheck()) {
        audio.stopBackgroundMusic();
        return;
    }
    list->setCheckedIndex(entry->getTag());
    if (audio.isBackgroundMusicPlaying())
        audio.stopBackgroundMusic();
    if (engine::Dictionary* row = entry->getDict())
        audio.playBackgroundMusic(row->stringForKey("path"), false);
}

void alarmTitle::runTimerSchedule(float)
{
    engine::Node* container = childOf(m_content, listContainerTag);
    auto* list = dynamic_cast<scrollParallax*>(childOf(container, scrollParallax::listTag));
    if (!list || !list->getArray())
        return;
    const int entries = static_cast<int>(list->getArray()->count());
    for (std::int32_t position : m_timerPositions) {
        // A position past the end (after a deletion) is skipped.
        if (position < 1 || position > entries)
            continue;
        NodeCustom* entry = list->getNode(position);
        engine::Node* root = childOf(entry, rowRootTag);
        auto* toggle = dynamic_cast<ButtonCustom*>(childOf(entry, switchTag));
        engine::Node* days = childOf(root, 1);
        engine::Node* clock = childOf(root, 2);
        // Asked for only where the row shows: a row away from the view holds no dictionary.
        if (!days || !clock || !toggle || !toggle->getCheck())
            continue;
        engine::Dictionary* row = entry->getDict();
        if (!row || row->intForKey("year") == 0)
            continue;
        const schedule::WallMoment end = timeOf(*row).moment();
        setLabel(days, getAfterTime(schedule::AfterDays, end));
        setLabel(clock, getAfterTime(schedule::AfterClock, end));
    }
}
