#pragma once
// Skips, while a clipping node's children are drawn, every node whose drawing lies wholly outside what the clip lets show.

#include "engine/math/Geometry.h"
#include "engine/scene/WorldBox.h"

#include <cstdint>

namespace engine {

class DrawnBounds;
class Node;
class Renderer;

class ClipCulling {
public:
    // What a clip measured at its last visit and with what, kept by the clip: a visit with
    // the same transforms while the scene's revision has not moved takes it as it is, since
    // every node would be measured where it was.
    struct Memo {
        std::uint64_t revision = 0; // SceneRevision before the measure; 0 is none
        AffineTransform parentTransform;
        float parentOpacity = 0;
        AffineTransform stencilWorld;
        bool withStencil = false;
        WorldBox stencilBox; // what the stencil draws, padded, in world space
        std::uint64_t measure = 0; // the content measure's number, 0 if it took none
    };

    // For the life of this object what `renderer` shows is narrowed to the world area
    // `stencil` draws in (with `stencilWorld`), within what enclosing clips let show. An
    // inverted clip shows outside its stencil, so it passes null and narrows nothing. The
    // outermost clip measures its own subtree first (with `parentTransform` and
    // `parentOpacity`, as its visit is about to draw it); nested ones use that measure, which
    // went through them unclipped.
    ClipCulling(Renderer& renderer, Node& clip, const AffineTransform& parentTransform, float parentOpacity, Node* stencil,
        const AffineTransform& stencilWorld, Memo& memo);
    ~ClipCulling();
    ClipCulling(const ClipCulling&) = delete;
    ClipCulling& operator=(const ClipCulling&) = delete;

    // On unless turned off; off, every node is drawn, to compare what culling skips with the whole.
    static void setEnabled(bool on) { s_enabled = on; }

    // How a node visits each of its children: while measuring, it notes what the child's
    // visit drew; while culling, it skips a child measured to draw wholly outside.
    static void visitChild(Node& child, Renderer& renderer, const AffineTransform& world, float opacity);

private:
    struct State {
        Renderer* renderer = nullptr; // culling only; other renderers draw everything
        WorldBox shown; // what the clips let show, world space
        std::uint64_t measure = 0; // the measure the nodes' boxes must come from to count
    };

    State m_saved;
    static bool s_enabled;
    static State s_state;
    // While measuring: the renderer gathering the boxes and the number the nodes get with them.
    static DrawnBounds* s_measuring;
    static std::uint64_t s_measuringNumber;
    static std::uint64_t s_lastMeasure;
};

} // namespace engine
