/*
 * Builds a plain node, initialises it and returns it autoreleased.
 */
#include "engine/scene/ParallaxNode.h"

namespace engine {

ParallaxNode* ParallaxNode::create()
{
    auto* node = new ParallaxNode;
    node->init();
    node->autorelease();
    return node;
}

} // namespace engine
