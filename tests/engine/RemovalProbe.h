#pragma once
// A node whose only owner is its parent and which removes itself, reporting to the test what it
// outlived: the guards that keep such a node alive through its own callback are then all that does.

#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

struct RemovalReport {
    bool destroyed = false;
    // Whether the node was still there when the call that removed it came back.
    bool aliveAfterRemoval = false;
    bool removed = false;
    // Read by the destructor.
    float x = -1;
    unsigned actions = 99;
};

class RemovalProbe : public engine::Node, public engine::TouchDelegate {
public:
    // Autoreleased: once the pool drains, the parent holds the only reference.
    static RemovalProbe* create(RemovalReport& report)
    {
        auto* probe = new RemovalProbe(report);
        probe->init();
        probe->autorelease();
        return probe;
    }
    ~RemovalProbe() override
    {
        m_report.destroyed = true;
        m_report.x = getPositionX();
        m_report.actions = numberOfRunningActions();
    }

    // Nothing of the node is touched after the removal: it may be gone.
    void removeSelfAndReport()
    {
        RemovalReport& report = m_report;
        removeFromParentAndCleanup(true);
        report.removed = true;
        report.aliveAfterRemoval = !report.destroyed;
    }
    bool touchBegan(engine::Touch* touch) override
    {
        removeSelfAndReport();
        return true;
    }
    void tick(float dt) { removeSelfAndReport(); }
    engine::Ref* touchDelegateOwner() override { return this; }

private:
    explicit RemovalProbe(RemovalReport& report)
        : m_report(report)
    {
    }
    RemovalReport& m_report;
};
