#pragma once
// Loads one scene file, keeps its root and plays its timelines forwards, backwards or at once, with completion and self-removal.

#include "TimelinePlayer.h"

#include "engine/base/Ref.h"
#include "engine/base/WeakPtr.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>

namespace engine {
class FiniteTimeAction;
class Node;
}

class ccbDefault : public engine::Ref {
public:
    // A file that cannot be read is logged and gives a wrapper without a root,
    // whose operations then do nothing.
    static ccbDefault* create(const std::string& file); // one reference for the caller, not autoreleased
    static ccbDefault* createLoading(const std::string& file); // autoreleased
    // Around a root read elsewhere: `file` becomes its player's cache key; nothing is read.
    static ccbDefault* createWithCCB(engine::Node* node, const std::string& file); // not autoreleased
    ~ccbDefault() override;

    void init();
    // The file's player (the root's user object), or null without a root.
    TimelinePlayer* ani() const;
    // Not retained: the caller adds it to the scene graph before the frame ends.
    engine::Node* getRootNode() const { return m_root.get(); }
    const std::string& getFileName() const { return m_fileName; }
    float getSpeed() const { return m_speed; }
    int getStartPercent() const { return m_startPercent; }

    void stopAllActions();
    void pauseAni();
    void resumeAni();
    void stopAni();
    void runAni(int number);
    void runAniReverse(int number);
    // The end pose and the completion on the next frame.
    void runAniDefault(int number);
    // Installs the completion: the callable when set, else "bust" removes the root, else nothing.
    void runAni(const std::string& name);
    void runAniReverse(const std::string& name);
    // The root's child `tag` plays `action`, then the root's parent (removeParent) or the root leaves the stage.
    void runAniDestroy(engine::FiniteTimeAction* action, int tag, bool removeParent);

    void setCompleteAniCall(std::function<void()> callable);
    void setCompleteAniPass(bool pass);
    void callAniComplete();
    void ccbRemove();
    void ccbRemoveParent();
    void ccbNothiing();

private:
    friend class TimelinePlayer;
    ccbDefault();
    void load(const std::string& file);
    void adopt(engine::Node* root);
    void installCompletion(const std::string& name);
    bool ready(const char* operation) const;
    // The player is going with its root.
    void rootGone();

    float m_speed = 1;
    int m_startPercent = 0;
    bool m_stopBeforeRun = true;
    bool m_passCompletion = false;
    // Not owned: the scene graph holds the root, and the root's player holds this wrapper.
    engine::WeakPtr<engine::Node> m_root;
    std::string m_fileName;
    std::function<void()> m_completion;
};
