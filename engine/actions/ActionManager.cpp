/*
 * Keeps a list of actions for each target node and steps them once per update. Entries sit in a
 * vector that m_index addresses by node, so whatever moves an entry must also correct the index.
 * While m_updating is above zero, removing one action or a target's actions leaves null slots or
 * empty entries in place, because the update loop works by position. The outermost update sweeps
 * them out at its end.
 */
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

ActionManager::~ActionManager()
{
    removeAllActions();
}

ActionManager::Entry* ActionManager::find(const Node* target)
{
    auto found = m_index.find(target);
    return found == m_index.end() ? nullptr : &m_entries[found->second];
}

const ActionManager::Entry* ActionManager::find(const Node* target) const
{
    auto found = m_index.find(target);
    return found == m_index.end() ? nullptr : &m_entries[found->second];
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target)
        return;
    Entry* entry = find(target);
    if (!entry) {
        // The index is taken before the push, when the size equals the new entry's position. The
        // paused argument counts only here; a target that already has an entry keeps its own
        // paused state.
        m_index[target] = m_entries.size();
        m_entries.push_back(Entry { target, {}, paused, true });
        entry = &m_entries.back();
    }
    entry->present = true;
    entry->actions.emplace_back(action);
    // Started last, once the action is stored, so code run by the start can already find it. That
    // code may add entries and move the vector, so entry must not be used after this call.
    action->startWithTarget(target);
}

void ActionManager::removeAllActions()
{
    // The lists are moved out before the first stop, so an action added by code that a stop runs
    // goes into the fresh lists and is not dropped with the old ones.
    std::vector<Entry> old;
    old.swap(m_entries);
    m_index.clear();
    for (auto& entry : old) {
        for (auto& action : entry.actions) {
            if (action)
                action->stop();
        }
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target)
{
    Entry* entry = find(target);
    if (!entry)
        return;
    // Stopping may run code that looks the target up again; detach first.
    std::vector<RefPtr<Action>> actions;
    actions.swap(entry->actions);
    // During an update the emptied entry stays, since erasing it would move another entry into a
    // position the loop is using.
    if (m_updating == 0)
        eraseEntry(target);
    for (auto& action : actions) {
        if (action)
            action->stop();
    }
}

void ActionManager::removeAction(Action* action)
{
    if (!action)
        return;
    // Looked up by the original target, which stop() and setTarget() leave alone. Once that node
    // is destroyed the lookup gets null and nothing is removed.
    Entry* entry = find(action->getOriginalTarget());
    if (!entry)
        return;
    for (auto& held : entry->actions) {
        if (held.get() == action) {
            // This reference keeps the action alive through stop(), after its slot has been
            // cleared or erased.
            RefPtr<Action> keep = std::move(held);
            held = nullptr;
            if (m_updating == 0)
                entry->actions.erase(std::remove(entry->actions.begin(), entry->actions.end(), nullptr), entry->actions.end());
            keep->stop();
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target)
{
    Entry* entry = find(target);
    if (!entry)
        return;
    for (auto& held : entry->actions) {
        if (held && held->getTag() == tag) {
            // Only the first match goes. The return is needed because removeAction may erase from
            // the list being walked.
            removeAction(held.get());
            return;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    const Entry* entry = find(target);
    if (!entry)
        return nullptr;
    for (const auto& held : entry->actions) {
        if (held && held->getTag() == tag)
            return held.get();
    }
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const
{
    const Entry* entry = find(target);
    if (!entry)
        return 0;
    // Leaves out cleared slots and actions that are done but not yet swept.
    return static_cast<std::size_t>(
        std::count_if(entry->actions.begin(), entry->actions.end(), [](const RefPtr<Action>& a) { return a && !a->isDone(); }));
}

void ActionManager::pauseTarget(const Node* target)
{
    // Without an entry the pause is not remembered; the paused argument of a later addAction
    // decides then.
    if (Entry* entry = find(target))
        entry->paused = true;
}

void ActionManager::resumeTarget(const Node* target)
{
    if (Entry* entry = find(target))
        entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    const Entry* entry = find(target);
    return entry && entry->paused;
}

bool ActionManager::hasRunningActions() const
{
    return std::any_of(m_entries.begin(), m_entries.end(),
        [](const Entry& e) { return e.present && !e.paused && !e.actions.empty(); });
}

void ActionManager::update(float dt)
{
    ++m_updating;
    // Both counts are fixed before stepping, so entries and actions appended beyond them wait for
    // the next frame. Entries are reached by index each time, as a step that adds a target may
    // reallocate the vector.
    const std::size_t entryCount = m_entries.size();
    for (std::size_t e = 0; e < entryCount; ++e) {
        if (m_entries[e].paused || m_entries[e].actions.empty())
            continue;
        // Keep the target alive while its actions run: one of them may remove it.
        RefPtr<Node> protector(m_entries[e].target);
        const std::size_t actionCount = m_entries[e].actions.size();
        for (std::size_t a = 0; a < actionCount && a < m_entries[e].actions.size(); ++a) {
            RefPtr<Action> action = m_entries[e].actions[a];
            if (!action)
                continue;
            action->step(dt);
            // The step may have removed it, or stopped the whole target.
            if (a >= m_entries[e].actions.size() || m_entries[e].actions[a] != action)
                continue;
            if (action->isDone()) {
                // Cleared before stop(), so code run by the stop no longer finds the finished
                // action.
                m_entries[e].actions[a] = nullptr;
                action->stop();
            }
            // The test at the top of the outer loop has already passed, so a pause made during a
            // step is caught here.
            if (m_entries[e].paused)
                break;
        }
    }
    --m_updating;
    // A nested update leaves the sweep to the outermost one, whose positions are still in use.
    if (m_updating == 0) {
        for (auto& entry : m_entries) {
            entry.actions.erase(std::remove(entry.actions.begin(), entry.actions.end(), nullptr), entry.actions.end());
            if (entry.actions.empty())
                entry.present = false;
        }
        compact();
    }
}

void ActionManager::eraseEntry(const Node* target)
{
    // Swap with the last entry so that stopping one node costs the same however many run.
    auto found = m_index.find(target);
    if (found == m_index.end())
        return;
    std::size_t index = found->second;
    m_index.erase(found);
    if (index + 1 != m_entries.size()) {
        // With three entries, erasing position 0 moves entry 2 there and points its target at 0.
        // The order of targets therefore changes.
        m_entries[index] = std::move(m_entries.back());
        m_index[m_entries[index].target] = index;
    }
    m_entries.pop_back();
}

void ActionManager::compact()
{
    // Rebuilding costs time for each entry, so it is skipped when none has run empty.
    bool any = std::any_of(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.present; });
    if (!any)
        return;
    std::vector<Entry> kept;
    kept.reserve(m_entries.size());
    for (auto& entry : m_entries) {
        if (entry.present)
            kept.push_back(std::move(entry));
    }
    m_entries.swap(kept);
    // Dropping entries shifts those behind them, so the index is rebuilt whole. The remaining
    // entries keep their order.
    m_index.clear();
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        m_index[m_entries[i].target] = i;
}

} // namespace engine
