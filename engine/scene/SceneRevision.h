#pragma once
// A count of changes to anything a scene would draw differently.

#include <cstdint>

namespace engine {

// A host that sees the same count as at its last frame may skip drawing: the
// picture would come out the same. Every setter of what a node looks like, and
// every change of the tree, moves it on; setting a value a node already has
// does not, so that code which re-applies its state each tick draws nothing new.
class SceneRevision {
public:
    static void bump() { ++s_count; }
    static std::uint64_t current() { return s_count; }

private:
    static std::uint64_t s_count;
};

} // namespace engine
