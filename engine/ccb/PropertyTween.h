#pragma once
// The scene reader's property actions: one property of a node from one keyframe value to the next.

#include "engine/actions/Action.h"
#include "engine/actions/EaseActions.h"
#include "engine/ccb/PropertyValue.h"

namespace engine {

// Goes from `from` to `to` over the duration (both values given, so that a
// run reproduces the keyframes whatever the node showed before; rotations
// are not taken the short way round). Visible and frame switch at the end.
class PropertyTween : public ActionInterval {
public:
    static PropertyTween* create(float duration, PropertyKind kind, PropertyValue from, PropertyValue to); // autoreleased
    PropertyTween* clone() const override;
    PropertyTween* reverse() const override;
    void update(float t) override;

    PropertyKind getKind() const { return m_kind; }
    const PropertyValue& getFrom() const { return m_from; }
    const PropertyValue& getTo() const { return m_to; }

private:
    PropertyKind m_kind = PropertyKind::Unknown;
    PropertyValue m_from;
    PropertyValue m_to;
};

// Holds the inner action at its start and jumps to its end when the time is up.
class EaseInstant : public ActionEase {
public:
    static EaseInstant* create(ActionInterval* inner); // autoreleased
    EaseInstant* clone() const override;
    FiniteTimeAction* reverse() const override;

protected:
    float ease(float t) const override { return t < 1 ? 0.0f : 1.0f; }
};

} // namespace engine
