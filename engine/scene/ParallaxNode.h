#pragma once
// A parallax node, used as a plain node: children move with it one to one.

#include "engine/scene/Node.h"

namespace engine {

class ParallaxNode : public Node {
public:
    static ParallaxNode* create(); // autoreleased
};

} // namespace engine
