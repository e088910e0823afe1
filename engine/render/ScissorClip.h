#pragma once
// A clip whose stencil is one upright rectangle, told apart from others so that a scissor box can stand in for the stencil.

#include "engine/render/DrawBatches.h"

#include <array>
#include <optional>
#include <span>

namespace engine {

class ScissorClip {
public:
    // Window pixels, from the bottom left, as glScissor takes them.
    struct Box {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const Box&) const = default;
        // The pixels in both; 0 wide or high when they share none.
        Box intersect(const Box& other) const;
    };

    // The pixels a rasteriser fills for `vertices` (triangles, in the space `matrix` takes to clip
    // space, column-major, and the viewport x, y, width, height to the window) when together they
    // cover exactly one upright rectangle, each of its points once; nothing when they do not (any
    // other shape, a turn or a perspective, two quads, a triangle too many).
    static std::optional<Box> boxOf(std::span<const DrawBatches::Vertex> vertices, const std::array<float, 16>& matrix,
        const std::array<int, 4>& viewport);
};

} // namespace engine
