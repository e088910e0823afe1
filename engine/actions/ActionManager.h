#pragma once
// Steps every running action once per frame; targets are not retained.

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    // Starts the action on the target; a paused target keeps it waiting.
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(const Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;
    // Whether the next update steps any action.
    bool hasRunningActions() const;

    // One frame. Actions added during the step run from the next frame on;
    // actions removed during it are not stepped again.
    void update(float dt);

private:
    struct Entry {
        Node* target = nullptr;
        std::vector<RefPtr<Action>> actions;
        bool paused = false;
        bool present = true;
    };
    Entry* find(const Node* target);
    const Entry* find(const Node* target) const;
    void compact();
    void eraseEntry(const Node* target);

    std::vector<Entry> m_entries;
    std::unordered_map<const Node*, std::size_t> m_index;
    int m_updating = 0;
};

} // namespace engine
