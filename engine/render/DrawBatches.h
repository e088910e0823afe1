#pragma once
// The draws waiting to go to GL, gathered by drawing state: a draw joins an earlier batch of its
// state when nothing drawn since that batch covers any point near it, so fewer draw calls give the same pixels.

#include "engine/render/Renderer.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class DrawBatches {
public:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };
    // Everything that decides how a batch's triangles come out besides their vertices.
    struct Key {
        unsigned texture = 0;
        BlendMode blend = BlendMode::Alpha;
        float threshold = -1;
        bool operator==(const Key&) const = default;
    };
    // What a batch covers, in the coordinates of its vertices.
    struct Box {
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        static Box around(const Vertex* vertices, std::size_t count);
        // Boxes that touch, or nearly do, count as overlapping: vertices a hair apart may
        // snap onto the same pixel edge.
        bool overlaps(const Box& other) const;
    };
    struct Batch {
        Key key;
        Box box;
        std::vector<Vertex> vertices;
    };
    // Enough for a list row's few pictures (sheet, font pages, labels) to find the row above's batches.
    static constexpr std::size_t defaultReach = 8;

    // How many batches, newest first, a draw looks back over for its own state; 1 keeps
    // submission order (only the newest batch extends).
    void setReach(std::size_t reach) { m_reach = reach < 1 ? 1 : reach; }
    void add(const Key& key, const Vertex* vertices, std::size_t count);
    bool empty() const { return m_count == 0; }
    std::span<const Batch> pending() const { return { m_batches.data(), m_count }; }
    // Every pending vertex, one batch after another in the order of pending().
    const std::vector<Vertex>& packed();
    void clear();

private:
    Batch& open(const Key& key, const Box& box);

    // The first m_count are pending; the rest keep their storage for the next frame.
    std::vector<Batch> m_batches;
    std::size_t m_count = 0;
    std::size_t m_reach = defaultReach;
    std::vector<Vertex> m_packed;
};

} // namespace engine
