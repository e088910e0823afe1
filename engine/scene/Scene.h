#pragma once
// The root of what the scene runner shows; as large as the design area.

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create(); // autoreleased
    bool init() override;
    // Transitions report true; the runner then lets them hand over to their scene.
    virtual bool isTransition() const { return false; }
};

} // namespace engine
