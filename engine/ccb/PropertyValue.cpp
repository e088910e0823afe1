/*
 * Moves property values between nodes and a variant type, and blends two of them. A timeline reads
 * or parses a value, blends it with the next one and applies the result; the property kind decides
 * which variant alternative is expected. Opacity stays a float through reading and blending and is
 * rounded to a byte when applied, so small steps are not lost on the way.
 */
#include "engine/ccb/PropertyValue.h"

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
struct NamedKind {
    const char* name;
    PropertyKind kind;
};
// Searched in both directions, by name and by kind, so each name and each kind may appear once;
// Unknown has no row and serves as the answer for a miss.
constexpr NamedKind kinds[] = {
    { "position", PropertyKind::Position },
    { "scale", PropertyKind::Scale },
    { "rotation", PropertyKind::Rotation },
    { "opacity", PropertyKind::Opacity },
    { "color", PropertyKind::Color },
    { "visible", PropertyKind::Visible },
    { "frame", PropertyKind::Frame },
};

float lerp(float a, float b, float t)
{
    // Not limited to the range of a and b: from 10 to 20, t = 1.2 gives 22, which overshooting
    // easings rely on.
    return a + (b - a) * t;
}

std::uint8_t channel(float value)
{
    // Rounds first, then clamps, since a blend may overshoot: 260.4 becomes 255 and -3 becomes 0.
    // Without the clamp the cast would wrap 260 to 4.
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}
}

PropertyKind propertyKindForName(const std::string& name)
{
    for (const auto& entry : kinds) {
        if (name == entry.name)
            return entry.kind;
    }
    return PropertyKind::Unknown;
}

const char* propertyName(PropertyKind kind)
{
    for (const auto& entry : kinds) {
        if (entry.kind == kind)
            return entry.name;
    }
    return "unknown";
}

bool isDiscreteProperty(PropertyKind kind)
{
    return kind == PropertyKind::Visible || kind == PropertyKind::Frame;
}

PropertyValue readNodeProperty(const Node* node, PropertyKind kind)
{
    if (!node)
        return {};
    switch (kind) {
    case PropertyKind::Position:
        return node->getPosition();
    case PropertyKind::Scale:
        return Vec2(node->getScaleX(), node->getScaleY());
    case PropertyKind::Rotation:
        return node->getRotation();
    case PropertyKind::Opacity:
        return static_cast<float>(node->getOpacity());
    case PropertyKind::Color:
        return node->getColor();
    case PropertyKind::Visible:
        return node->isVisible();
    case PropertyKind::Frame:
        // A node that is not a sprite has no frame to read and gives monostate.
        if (auto* sprite = dynamic_cast<const Sprite*>(node))
            return RefPtr<SpriteFrame>(sprite->displayFrame());
        return {};
    case PropertyKind::Unknown:
        break;
    }
    return {};
}

bool applyNodeProperty(Node* node, PropertyKind kind, const PropertyValue& value)
{
    if (!node)
        return false;
    switch (kind) {
    case PropertyKind::Position:
        if (auto* v = std::get_if<Vec2>(&value)) {
            node->setPosition(*v);
            return true;
        }
        return false;
    case PropertyKind::Scale:
        if (auto* v = std::get_if<Vec2>(&value)) {
            node->setScaleX(v->x);
            node->setScaleY(v->y);
            return true;
        }
        return false;
    case PropertyKind::Rotation:
        if (auto* v = std::get_if<float>(&value)) {
            node->setRotation(*v);
            return true;
        }
        return false;
    case PropertyKind::Opacity:
        if (auto* v = std::get_if<float>(&value)) {
            node->setOpacity(channel(*v));
            return true;
        }
        return false;
    case PropertyKind::Color:
        if (auto* v = std::get_if<Color3B>(&value)) {
            node->setColor(*v);
            return true;
        }
        return false;
    case PropertyKind::Visible:
        if (auto* v = std::get_if<bool>(&value)) {
            node->setVisible(*v);
            return true;
        }
        return false;
    case PropertyKind::Frame: {
        auto* frame = std::get_if<RefPtr<SpriteFrame>>(&value);
        auto* sprite = dynamic_cast<Sprite*>(node);
        // Tests all three conditions before touching the sprite, so a null frame leaves the
        // picture it shows in place.
        if (!frame || !*frame || !sprite)
            return false;
        sprite->setDisplayFrame(frame->get());
        return true;
    }
    case PropertyKind::Unknown:
        break;
    }
    return false;
}

PropertyValue blendPropertyValues(PropertyKind kind, const PropertyValue& from, const PropertyValue& to, float t)
{
    // Past this test both values hold the same alternative, so the std::get calls on `to` below
    // cannot throw.
    if (isDiscreteProperty(kind) || from.index() != to.index())
        return t >= 1 ? to : from;
    if (auto* a = std::get_if<float>(&from))
        return lerp(*a, std::get<float>(to), t);
    if (auto* a = std::get_if<Vec2>(&from)) {
        const Vec2& b = std::get<Vec2>(to);
        return Vec2(lerp(a->x, b.x, t), lerp(a->y, b.y, t));
    }
    if (auto* a = std::get_if<Color3B>(&from)) {
        const Color3B& b = std::get<Color3B>(to);
        // Each channel is rounded by itself: halfway from 0 to 255 is 127.5, which becomes 128.
        return Color3B { channel(lerp(a->r, b.r, t)), channel(lerp(a->g, b.g, t)), channel(lerp(a->b, b.b, t)) };
    }
    // Reached when a continuous kind holds alternatives that cannot be blended, such as two
    // monostates; they switch at the end.
    return t >= 1 ? to : from;
}

} // namespace engine
