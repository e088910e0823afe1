/*
 * Gathers triangles into batches by drawing state. A draw joins a recent batch of its own key or
 * opens a new one, and packed() lays the vertices end to end in the order of pending(), so a
 * running offset finds each batch. clear() resets the count alone, which leaves the vectors'
 * storage for reuse.
 */
#include "engine/render/DrawBatches.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// Far below a pixel at any scale the design area is shown at, far above float rounding of a position.
constexpr float nearEnough = 1.0f / 64;
}

DrawBatches::Box DrawBatches::Box::around(const Vertex* vertices, std::size_t count)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Starts inside out, so that the first vertex sets all four sides.
    Box box { inf, inf, -inf, -inf };
    for (std::size_t i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        if (std::isnan(v.x) || std::isnan(v.y))
            return { -inf, -inf, inf, inf }; // where it lands is unknown: it may touch anything
        box.minX = std::min(box.minX, v.x);
        box.minY = std::min(box.minY, v.y);
        box.maxX = std::max(box.maxX, v.x);
        box.maxY = std::max(box.maxY, v.y);
    }
    return box;
}

bool DrawBatches::Box::overlaps(const Box& other) const
{
    // With 1/64 (0.0156) of slack, a box ending at 10 overlaps one starting at 10.01 but not one
    // starting at 10.02.
    return minX <= other.maxX + nearEnough && other.minX <= maxX + nearEnough && minY <= other.maxY + nearEnough
        && other.minY <= maxY + nearEnough;
}

void DrawBatches::add(const Key& key, const Vertex* vertices, std::size_t count)
{
    if (count == 0)
        return;
    const Box box = Box::around(vertices, count);
    Batch* target = nullptr;
    const std::size_t reach = std::min(m_reach, m_count);
    for (std::size_t back = 1; back <= reach; ++back) {
        Batch& batch = m_batches[m_count - back];
        // The key is tested before the overlap: joining a batch of the same key is right even
        // where they overlap, because the new vertices go after its own.
        if (batch.key == key) {
            target = &batch;
            break;
        }
        // Drawn after everything before it, this draw may not move ahead of what it touches.
        if (batch.box.overlaps(box))
            break;
    }
    if (target) {
        // The box grows with the batch, so later draws are tested against everything in it.
        target->box.minX = std::min(target->box.minX, box.minX);
        target->box.minY = std::min(target->box.minY, box.minY);
        target->box.maxX = std::max(target->box.maxX, box.maxX);
        target->box.maxY = std::max(target->box.maxY, box.maxY);
    } else {
        target = &open(key, box);
    }
    target->vertices.insert(target->vertices.end(), vertices, vertices + count);
}

DrawBatches::Batch& DrawBatches::open(const Key& key, const Box& box)
{
    if (m_count == m_batches.size())
        m_batches.emplace_back();
    // The reference holds until the next open(), which may move the vector.
    Batch& batch = m_batches[m_count++];
    batch.key = key;
    batch.box = box;
    batch.vertices.clear();
    return batch;
}

const std::vector<DrawBatches::Vertex>& DrawBatches::packed()
{
    m_packed.clear();
    for (const Batch& batch : pending())
        m_packed.insert(m_packed.end(), batch.vertices.begin(), batch.vertices.end());
    return m_packed;
}

void DrawBatches::clear()
{
    m_count = 0;
}

} // namespace engine
