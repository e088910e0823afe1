/*
 * Translates the easing names of scene files into kinds with one table, and supplies the parameter
 * for kinds that need one when the file gives no rate. Both functions are plain lookups without
 * state.
 */
#include "engine/ccb/Keyframe.h"

namespace engine {

namespace {
struct NamedEasing {
    const char* name;
    EasingKind kind;
};
// A new kind needs a row here before a scene file can name it; the order of rows does not matter
// as long as names stay distinct.
constexpr NamedEasing easings[] = {
    { "instant", EasingKind::Instant },
    { "linear", EasingKind::Linear },
    { "easeIn", EasingKind::EaseIn },
    { "easeOut", EasingKind::EaseOut },
    { "easeInOut", EasingKind::EaseInOut },
    { "exponentialIn", EasingKind::ExponentialIn },
    { "exponentialOut", EasingKind::ExponentialOut },
    { "exponentialInOut", EasingKind::ExponentialInOut },
    { "sineIn", EasingKind::SineIn },
    { "sineOut", EasingKind::SineOut },
    { "sineInOut", EasingKind::SineInOut },
    { "backIn", EasingKind::BackIn },
    { "backOut", EasingKind::BackOut },
    { "backInOut", EasingKind::BackInOut },
    { "bounceIn", EasingKind::BounceIn },
    { "bounceOut", EasingKind::BounceOut },
    { "bounceInOut", EasingKind::BounceInOut },
    { "elasticIn", EasingKind::ElasticIn },
    { "elasticOut", EasingKind::ElasticOut },
    { "elasticInOut", EasingKind::ElasticInOut },
};
}

bool easingKindForName(const std::string& name, EasingKind& kind)
{
    for (const auto& entry : easings) {
        // The match is exact, including case: "easein" is unknown. On a miss kind keeps the value
        // the caller gave it.
        if (name == entry.name) {
            kind = entry.kind;
            return true;
        }
    }
    return false;
}

float defaultEasingRate(EasingKind kind)
{
    switch (kind) {
    case EasingKind::EaseIn:
    case EasingKind::EaseOut:
    case EasingKind::EaseInOut:
        return 2.0f;
    case EasingKind::ElasticIn:
    case EasingKind::ElasticOut:
        return 0.3f;
    case EasingKind::ElasticInOut:
        return 0.45f;
    default:
        return 0;
    }
}

} // namespace engine
