#pragma once
// The value of one animatable node property, and how it is read from, written to and blended on a node.

#include "engine/base/RefPtr.h"
#include "engine/math/Geometry.h"
#include "engine/scene/SpriteFrame.h"

#include <string>
#include <variant>

namespace engine {

class Node;

// The properties a timeline can animate. Continuous ones blend between
// keyframes; discrete ones (visible, frame) switch when the next keyframe is reached.
enum class PropertyKind { Position, Scale, Rotation, Opacity, Color, Visible, Frame, Unknown };

// position and scale are Vec2 (scale x, y); rotation and opacity float
// (degrees clockwise, 0..255); color Color3B; visible bool; frame a sprite
// frame that may be null (a name the sprite-frame cache lacks).
using PropertyValue = std::variant<std::monostate, float, Vec2, Color3B, bool, RefPtr<SpriteFrame>>;

// The kind for a property name as written in scene files ("position", ...).
PropertyKind propertyKindForName(const std::string& name);
const char* propertyName(PropertyKind kind);
bool isDiscreteProperty(PropertyKind kind);

// The node's current value of the property; monostate when the node has no such property.
PropertyValue readNodeProperty(const Node* node, PropertyKind kind);
// Puts the value on the node; false (nothing changed) when value and property do not fit
// (a frame on a node that is not a sprite, a null frame, a value of another type).
bool applyNodeProperty(Node* node, PropertyKind kind, const PropertyValue& value);
// The value a fraction t of the way from `from` to `to`: blended for continuous
// kinds (t may leave [0, 1] with overshooting easings), `from` before t = 1 and
// `to` from t = 1 on for discrete ones.
PropertyValue blendPropertyValues(PropertyKind kind, const PropertyValue& from, const PropertyValue& to, float t);

} // namespace engine
