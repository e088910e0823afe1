/*
 * Gives callers one handle on a scene file. It reads the file with a TimelinePlayer as animation
 * manager, or wraps a root read elsewhere, and passes play, pause and stop requests to the player
 * found as the root's user object. The root is held weakly, and the player tells the wrapper when
 * it goes. Runs by name first install a completion callback, which keeps the wrapper alive; runs
 * by number leave the callback as it is. Both then stop the old run, set the options and start the
 * timeline.
 */
#include "ccbDefault.h"

#include "CallFuncCustom.h"
#include "SceneFileGlobals.h"

#include "engine/actions/IntervalActions.h"
#include "engine/ccb/SceneReader.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"

namespace {
constexpr const char* logTag = "ccbDefault";
constexpr const char* assetRoot = "ccb/";
}

ccbDefault::ccbDefault()
{
    init();
}

ccbDefault::~ccbDefault()
{
    // The player keeps a plain pointer to this wrapper, so it has to be taken off the list here.
    // When the root has gone first, ani() is null and there is no list left to leave.
    if (TimelinePlayer* player = ani())
        player->detachWrapper(this);
}

ccbDefault* ccbDefault::create(const std::string& file)
{
    auto* wrapper = new ccbDefault;
    wrapper->load(file);
    return wrapper;
}

ccbDefault* ccbDefault::createLoading(const std::string& file)
{
    ccbDefault* wrapper = create(file);
    wrapper->autorelease();
    return wrapper;
}

ccbDefault* ccbDefault::createWithCCB(engine::Node* node, const std::string& file)
{
    auto* wrapper = new ccbDefault;
    wrapper->m_fileName = file;
    wrapper->adopt(node);
    // The next animateProperty looks up prepared actions under this name, so it should be the name
    // of the file the node came from.
    if (TimelinePlayer* player = wrapper->ani())
        player->setFileName(file);
    else if (node)
        engine::logMessage(engine::LogPriority::Warn, logTag,
            "the node given for '%s' was not read by the wrapper's reader; its timelines will not play", file.c_str());
    return wrapper;
}

void ccbDefault::init()
{
    m_speed = 1.0f;
    m_startPercent = 0;
    m_root = nullptr;
    m_completion = nullptr;
    m_stopBeforeRun = true;
    m_passCompletion = false;
}

void ccbDefault::load(const std::string& file)
{
    m_fileName = file;
    engine::SceneReaderOptions options;
    options.rootPath = assetRoot;
    options.assetMode = ccbAssetMode();
    // ani() casts the root's user object to TimelinePlayer; with another manager type the run
    // methods would refuse to play.
    options.makeManager = [] { return static_cast<engine::AnimationManager*>(new TimelinePlayer); };
    engine::SceneReader reader(options);
    // Named before reading, so that a timeline played on load already uses this cache key.
    reader.getAnimationManager()->setFileName(file);
    adopt(reader.readNodeGraphFromFile(file));
}

void ccbDefault::adopt(engine::Node* root)
{
    // Set before ani() is asked, since ani() reads it. A null root leaves the wrapper without a
    // player.
    m_root = root;
    if (TimelinePlayer* player = ani())
        player->attachWrapper(this);
}

void ccbDefault::rootGone()
{
    m_root = nullptr;
}

TimelinePlayer* ccbDefault::ani() const
{
    return m_root ? dynamic_cast<TimelinePlayer*>(m_root->getUserObject()) : nullptr;
}

bool ccbDefault::ready(const char* operation) const
{
    if (ani())
        return true;
    engine::logMessage(engine::LogPriority::Warn, logTag, "'%s' has no loaded scene; %s does nothing", m_fileName.c_str(),
        operation);
    return false;
}

void ccbDefault::stopAllActions()
{
    // Stops the root's own actions, the completion report among them, while the other animated
    // nodes go on; stopAni stops both.
    if (m_root)
        m_root->stopAllActions();
}

void ccbDefault::pauseAni()
{
    if (TimelinePlayer* player = ani())
        player->pauseAnimationCCB();
}

void ccbDefault::resumeAni()
{
    if (TimelinePlayer* player = ani())
        player->resumeAnimationCCB();
}

void ccbDefault::stopAni()
{
    // With the flag off, a direct call does nothing either, and a new run starts on top of the old
    // one.
    if (!m_stopBeforeRun)
        return;
    if (TimelinePlayer* player = ani())
        player->stopAnimationCCB();
}

void ccbDefault::runAni(int number)
{
    if (!ready("runAni"))
        return;
    // Stopping first removes the old run's completion report, which would otherwise arrive in the
    // middle of the new run.
    stopAni();
    ani()->animateProperty(m_speed, m_startPercent, false);
    ani()->runTimeline(number, 0);
}

void ccbDefault::runAniReverse(int number)
{
    if (!ready("runAniReverse"))
        return;
    stopAni();
    // For a reversed run the player takes 100 as its start, whatever is passed here.
    ani()->animateProperty(m_speed, m_startPercent == 0 ? 100 : m_startPercent, true);
    ani()->runTimeline(number, 0);
}

void ccbDefault::runAniDefault(int number)
{
    if (!ready("runAniDefault"))
        return;
    stopAni();
    // Speed 0 makes the factor 1 / 0: every action ends at its first step.
    ani()->animateProperty(0.0f, 0, false);
    // The wrapper's own m_speed is untouched, so a later runAni plays at the usual speed again.
    ani()->runTimeline(number, 0);
}

void ccbDefault::installCompletion(const std::string& name)
{
    // The player holds the wrapper while the callback is installed, so a
    // wrapper its owner dropped still answers the end of its timeline.
    engine::RefPtr<ccbDefault> self(this);
    // A callable wins over the name, so "bust" does not remove the root when one is set. The
    // choice is made now, but callAniComplete reads the callable at the end: replacing it during
    // the run takes effect.
    if (m_completion)
        ani()->setCompletedCallback([self] { self->callAniComplete(); });
    else if (name == "bust")
        ani()->setCompletedCallback([self] { self->ccbRemove(); });
    else
        ani()->setCompletedCallback([self] { self->ccbNothiing(); });
}

void ccbDefault::runAni(const std::string& name)
{
    if (!ready("runAni"))
        return;
    installCompletion(name);
    stopAni();
    ani()->animateProperty(m_speed, m_startPercent, false);
    ani()->runTimelineNamed(name, 0);
}

void ccbDefault::runAniReverse(const std::string& name)
{
    if (!ready("runAniReverse"))
        return;
    installCompletion(name);
    stopAni();
    ani()->animateProperty(m_speed, m_startPercent == 0 ? 100 : m_startPercent, true);
    ani()->runTimelineNamed(name, 0);
}

void ccbDefault::runAniDestroy(engine::FiniteTimeAction* action, int tag, bool removeParent)
{
    // Looks among the root's direct children only; a tag deeper in the tree counts as missing.
    engine::Node* child = m_root ? m_root->getChildByTag(tag) : nullptr;
    if (!child || !action) {
        engine::logMessage(engine::LogPriority::Warn, logTag,
            "'%s' has no child %d (or no action was given); runAniDestroy does nothing", m_fileName.c_str(), tag);
        return;
    }
    // The action holds the wrapper until the removal has run, even if the caller lets go of it
    // meanwhile.
    engine::RefPtr<ccbDefault> self(this);
    auto* remove = CallFuncCustom::create([self, removeParent] {
        if (removeParent)
            self->ccbRemoveParent();
        else
            self->ccbRemove();
    });
    child->runAction(engine::Sequence::create({ action, remove }));
}

void ccbDefault::setCompleteAniCall(std::function<void()> callable)
{
    m_completion = std::move(callable);
}

void ccbDefault::setCompleteAniPass(bool pass)
{
    // While true, the end of a timeline passes without the callable being called; the callable
    // itself stays set.
    m_passCompletion = pass;
}

void ccbDefault::callAniComplete()
{
    if (m_completion && !m_passCompletion) {
        // The copy lets the callable install another one from inside itself without destroying the
        // function that is running.
        auto callable = m_completion;
        callable();
    }
}

void ccbDefault::ccbRemove()
{
    // If the parent held the last reference, the player goes with the root and m_root becomes null
    // through rootGone.
    if (m_root)
        m_root->removeFromParentAndCleanup(true);
}

void ccbDefault::ccbRemoveParent()
{
    engine::Node* parent = m_root ? m_root->getParent() : nullptr;
    if (parent)
        parent->removeFromParentAndCleanup(true);
}

// Installed so that a run without a callable replaces the callback of an earlier run, such as the
// removal of "bust".
void ccbDefault::ccbNothiing() { }
