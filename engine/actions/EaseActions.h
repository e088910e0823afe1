/*
 * Bends the time of an interval action by putting a wrapper around it. The wrapper inherits its
 * clock from ActionInterval: step computes the elapsed fraction, update passes it through ease,
 * and the inner action gets the result. The two templates take the curve and its mirror as
 * arguments, so each pairing is a type of its own and reverse only has to swap them.
 */
#pragma once
// Easing wrappers: run the inner action with its time bent by a curve from Easing.h.

#include "engine/actions/Action.h"
#include "engine/actions/Easing.h"

namespace engine {

// The common part: holds the inner action and feeds it eased time.
class ActionEase : public ActionInterval {
public:
    ActionInterval* getInnerAction() const { return m_inner.get(); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    // Copies the inner duration once, so a later change to the inner action's duration is not
    // followed. A null inner action gives duration 0, and the wrapper is done at its first step.
    void initWithAction(ActionInterval* inner);
    // The result may leave [0, 1] for curves that overshoot, and it reaches the inner action's
    // update unclamped.
    virtual float ease(float t) const = 0;
    RefPtr<ActionInterval> m_inner;
};

// A curve without parameters; the reverse plays the mirrored curve on the reversed action.
template<float (*Curve)(float), float (*Mirror)(float)>
class FixedEase : public ActionEase {
public:
    static FixedEase* create(ActionInterval* inner) // autoreleased
    {
        auto* action = new FixedEase;
        action->initWithAction(inner);
        action->autorelease();
        return action;
    }
    // The inner action is cloned too, because it holds its own target and progress, which two
    // running wrappers must not share.
    FixedEase* clone() const override { return create(m_inner ? m_inner->clone() : nullptr); }
    FiniteTimeAction* reverse() const override
    {
        // Null when there is no inner action, when it has no reverse, or when its reverse is not
        // an interval action; the wrapper then has no reverse either.
        auto* back = m_inner ? dynamic_cast<ActionInterval*>(m_inner->reverse()) : nullptr;
        // Swapping the arguments turns EaseSineIn into EaseSineOut around the reversed action, and
        // reversing that gives EaseSineIn again.
        return back ? FixedEase<Mirror, Curve>::create(back) : nullptr;
    }

protected:
    float ease(float t) const override { return Curve(t); }
};

// A curve with one parameter (rate or period).
template<float (*Curve)(float, float), float (*Mirror)(float, float)>
class ParamEase : public ActionEase {
public:
    static ParamEase* create(ActionInterval* inner, float parameter) // autoreleased
    {
        auto* action = new ParamEase;
        action->initWithAction(inner);
        action->m_parameter = parameter;
        action->autorelease();
        return action;
    }
    ParamEase* clone() const override { return create(m_inner ? m_inner->clone() : nullptr, m_parameter); }
    FiniteTimeAction* reverse() const override
    {
        auto* back = m_inner ? dynamic_cast<ActionInterval*>(m_inner->reverse()) : nullptr;
        // The mirrored curve gets the same parameter, so a rate or period survives reversing
        // unchanged.
        return back ? ParamEase<Mirror, Curve>::create(back, m_parameter) : nullptr;
    }
    float getParameter() const { return m_parameter; }

protected:
    float ease(float t) const override { return Curve(t, m_parameter); }
    float m_parameter = 1;
};

using EaseIn = ParamEase<easing::easeIn, easing::easeOut>;
using EaseOut = ParamEase<easing::easeOut, easing::easeIn>;
using EaseInOut = ParamEase<easing::easeInOut, easing::easeInOut>;
using EaseExponentialIn = FixedEase<easing::exponentialIn, easing::exponentialOut>;
using EaseExponentialOut = FixedEase<easing::exponentialOut, easing::exponentialIn>;
using EaseExponentialInOut = FixedEase<easing::exponentialInOut, easing::exponentialInOut>;
using EaseSineIn = FixedEase<easing::sineIn, easing::sineOut>;
using EaseSineOut = FixedEase<easing::sineOut, easing::sineIn>;
using EaseSineInOut = FixedEase<easing::sineInOut, easing::sineInOut>;
using EaseBackIn = FixedEase<easing::backIn, easing::backOut>;
using EaseBackOut = FixedEase<easing::backOut, easing::backIn>;
using EaseBackInOut = FixedEase<easing::backInOut, easing::backInOut>;
using EaseBounceIn = FixedEase<easing::bounceIn, easing::bounceOut>;
using EaseBounceOut = FixedEase<easing::bounceOut, easing::bounceIn>;
using EaseBounceInOut = FixedEase<easing::bounceInOut, easing::bounceInOut>;
// The parameter is the period (0.3 is usual, 0.45 for in-out).
using EaseElasticIn = ParamEase<easing::elasticIn, easing::elasticOut>;
using EaseElasticOut = ParamEase<easing::elasticOut, easing::elasticIn>;
using EaseElasticInOut = ParamEase<easing::elasticInOut, easing::elasticInOut>;

} // namespace engine
