#pragma once
// What a scene file animates on one node: its properties per timeline and their base values.

#include "engine/base/RefPtr.h"
#include "engine/ccb/Keyframe.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Node;

struct AnimatedNode {
    Node* node = nullptr;
    // Holds every animated node but the root (the root owns the manager, so
    // holding it would be a cycle). A node a screen takes out of the tree
    // stays valid for the manager.
    RefPtr<Node> keep;
    // Timeline number → the node's properties in that timeline, in file order.
    std::map<int, std::vector<AnimatedProperty>> timelines;
    // The value each animated property had as read from the file.
    std::vector<std::pair<PropertyKind, PropertyValue>> baseValues;
    // Every property animated in some timeline, in the order first seen.
    std::vector<PropertyKind> properties;

    const std::vector<AnimatedProperty>* propertiesIn(int timelineId) const
    {
        auto found = timelines.find(timelineId);
        return found == timelines.end() ? nullptr : &found->second;
    }
    const AnimatedProperty* property(int timelineId, PropertyKind kind) const
    {
        if (auto* list = propertiesIn(timelineId)) {
            for (const auto& p : *list) {
                if (p.kind == kind)
                    return &p;
            }
        }
        return nullptr;
    }
    const PropertyValue* baseValue(PropertyKind kind) const
    {
        for (const auto& [k, v] : baseValues) {
            if (k == kind)
                return &v;
        }
        return nullptr;
    }
};

} // namespace engine
