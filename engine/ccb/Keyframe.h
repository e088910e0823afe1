#pragma once
// One keyframe of an animated property: when, what value, and how the way to the next keyframe is eased.

#include "engine/ccb/PropertyValue.h"

#include <string>
#include <vector>

namespace engine {

enum class EasingKind {
    Instant, // holds the value, then jumps at the next keyframe
    Linear,
    EaseIn, // the rate is the exponent (2 if not given)
    EaseOut,
    EaseInOut,
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
    SineIn,
    SineOut,
    SineInOut,
    BackIn,
    BackOut,
    BackInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
    ElasticIn, // the rate is the period (0.3 if not given, 0.45 for in-out)
    ElasticOut,
    ElasticInOut,
};

struct KeyframeEasing {
    EasingKind kind = EasingKind::Linear;
    float rate = 0; // 0 = the kind's usual parameter
};

// The kind for a scene-file easing name ("easeOut", ...); false when unknown.
bool easingKindForName(const std::string& name, EasingKind& kind);
// The parameter a kind uses when the file gives none (0 for kinds without one).
float defaultEasingRate(EasingKind kind);

struct Keyframe {
    float time = 0; // seconds from the start of the timeline
    PropertyValue value;
    KeyframeEasing easing;
};

// The keyframes of one property of one node in one timeline, in time order.
struct AnimatedProperty {
    std::string name;
    PropertyKind kind = PropertyKind::Unknown;
    std::vector<Keyframe> keyframes;
};

} // namespace engine
