/*
 * Checks how quads are gathered into batches that share a key, without a draw being moved past
 * another that it touches. Each table case adds its draws in order, with the draw's number hidden
 * in the vertices, and reads the numbers back from the pending batches and from the packed upload.
 * A last test makes sure that clearing leaves nothing behind to influence later draws.
 */
#include "engine/render/DrawBatches.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Key = DrawBatches::Key;
using Vertex = DrawBatches::Vertex;

// Naming only the texture leaves blend and threshold at their defaults. The two variants further
// down use texture 1 as well but differ in those fields, and so must not share a batch with this
// key.
const Key sheet { 1 };
const Key font { 2 };
const Key labels { 3 };
const Key sheetAdded { 1, BlendMode::Additive };
const Key sheetStencil { 1, BlendMode::Alpha, 0.5f };

struct Draw {
    Key key;
    std::vector<Vec2> corners; // as the renderer lays a quad out: two triangles over four corners
};

// Gives six vertices, two triangles that share the diagonal from (x + w, y) to (x, y + h).
Draw rect(Key key, float x, float y, float w, float h)
{
    return { key, { { x, y }, { x + w, y }, { x, y + h }, { x, y + h }, { x + w, y }, { x + w, y + h } } };
}

// A square turned by 45°, its corners `reach` from the centre along the axes.
Draw diamond(Key key, float cx, float cy, float reach)
{
    // With centre 50, 50 and reach 10 the corners lie at 40 and 60 on each axis, so the bounds are
    // wider than those of the same square standing upright.
    Vec2 left { cx - reach, cy }, bottom { cx, cy - reach }, right { cx + reach, cy }, top { cx, cy + reach };
    return { key, { left, bottom, top, top, bottom, right } };
}

struct Expected {
    Key key;
    std::vector<int> draws; // which draws, in the order they are drawn
};

struct Case {
    const char* name;
    // How many of the newest batches a draw may look back through. With batches sheet, font and
    // labels and a reach of 2, a new sheet draw sees only labels and font and opens a fourth
    // batch; with a reach of 3 it gets to the old sheet batch and joins it.
    std::size_t reach;
    std::vector<Draw> draws;
    std::vector<Expected> batches;
};

class DrawBatchesTable : public ::testing::TestWithParam<Case> { };

TEST_P(DrawBatchesTable, GathersDrawsWithoutMovingOnePastWhatItTouches)
{
    const Case& c = GetParam();
    DrawBatches batches;
    // Set before the first draw, since each add picks its batch at once from those already there.
    batches.setReach(c.reach);
    for (std::size_t i = 0; i < c.draws.size(); ++i) {
        std::vector<Vertex> vertices;
        // Each vertex says which draw it came from.
        for (Vec2 p : c.draws[i].corners)
            vertices.push_back({ p.x, p.y, static_cast<float>(i), 0, 255, 255, 255, 255 });
        batches.add(c.draws[i].key, vertices.data(), vertices.size());
    }
    // Takes one vertex in six and reads the draw number from its u. This holds because the test's
    // shapes have exactly six vertices and a batch keeps the vertices of a draw together.
    auto drawsOf = [](const std::vector<Vertex>& vertices) {
        std::vector<int> draws;
        for (std::size_t v = 0; v < vertices.size(); v += 6)
            draws.push_back(static_cast<int>(vertices[v].u));
        return draws;
    };
    // Stops the test on a mismatch, because the loop below indexes pending() by the expected
    // count.
    ASSERT_EQ(batches.pending().size(), c.batches.size());
    std::vector<int> order;
    for (std::size_t b = 0; b < c.batches.size(); ++b) {
        const DrawBatches::Batch& batch = batches.pending()[b];
        EXPECT_EQ(batch.key.texture, c.batches[b].key.texture) << "batch " << b;
        EXPECT_EQ(batch.key.blend, c.batches[b].key.blend) << "batch " << b;
        EXPECT_EQ(batch.key.threshold, c.batches[b].key.threshold) << "batch " << b;
        EXPECT_EQ(drawsOf(batch.vertices), c.batches[b].draws) << "batch " << b;
        // Joins the expected batches end to end, which is the order the packed vertices are
        // compared with.
        order.insert(order.end(), c.batches[b].draws.begin(), c.batches[b].draws.end());
    }
    // One upload holds the batches one after another.
    EXPECT_EQ(drawsOf(batches.packed()), order);
    batches.clear();
    EXPECT_TRUE(batches.empty());
    EXPECT_TRUE(batches.packed().empty());
}

// Ordered comparisons with NaN come out false, so a careless overlap test could take such a draw
// for one that lies apart. The case that uses it wants the opposite: nothing may be moved past it.
const float nan = std::nanf("");

// A draw joins the batch of its key only if it is clear of the batches made after that one. In the
// list rows, draw 3 spans x 500 to 580 while font ends at 60 and labels at 140, so it goes back
// into the sheet batch. In the case of the newest batch touched, the sheet at 105 overlaps the
// font square from 100 to 110 and has to open a batch of its own, although labels lies apart.
INSTANTIATE_TEST_SUITE_P(Cases, DrawBatchesTable,
    ::testing::Values(
        Case { "InterleavedTexturesApartMakeTwoBatches", DrawBatches::defaultReach,
            { rect(sheet, 0, 0, 10, 10), rect(font, 20, 0, 10, 10), rect(sheet, 40, 0, 10, 10), rect(font, 60, 0, 10, 10) },
            { { sheet, { 0, 2 } }, { font, { 1, 3 } } } },
        Case { "ListRowsOfThreeTexturesOverlappingInsideARow", DrawBatches::defaultReach,
            { rect(sheet, 0, 0, 600, 90), rect(font, 10, 10, 50, 50), rect(labels, 40, 20, 100, 30), rect(sheet, 500, 10, 80, 70),
                rect(sheet, 0, 100, 600, 90), rect(font, 10, 110, 50, 50), rect(labels, 40, 120, 100, 30),
                rect(sheet, 500, 110, 80, 70) },
            { { sheet, { 0, 3, 4, 7 } }, { font, { 1, 5 } }, { labels, { 2, 6 } } } },
        Case { "AnOverlappingDrawOfAnotherTextureInBetweenKeepsTheOrder", DrawBatches::defaultReach,
            { rect(sheet, 0, 0, 10, 10), rect(font, 5, 5, 10, 10), rect(sheet, 8, 8, 10, 10) },
            { { sheet, { 0 } }, { font, { 1 } }, { sheet, { 2 } } } },
        Case { "ADrawStopsAtTheNewestBatchItTouchesThoughAnOlderOneIsApart", DrawBatches::defaultReach,
            { rect(sheet, 0, 0, 10, 10), rect(font, 100, 0, 10, 10), rect(labels, 200, 0, 10, 10), rect(sheet, 105, 5, 10, 10) },
            { { sheet, { 0 } }, { font, { 1 } }, { labels, { 2 } }, { sheet, { 3 } } } },
        Case { "TouchingEdgesCountAsOverlap", DrawBatches::defaultReach,
            { rect(sheet, 0, 0, 10, 10), rect(font, 10, 0, 10, 10), rect(sheet, 20, 0, 10, 10), rect(font, 30, 10, 10, 10) },
            { { sheet, { 0 } }, { font, { 1 } }, { sheet, { 2 } }, { font, { 3 } } } },
        Case { "AHairsBreadthApartCountsAsOverlap", DrawBatches::defaultReach,
            { rect(sheet, 0, 0, 10, 10), rect(font, 10.001f, 0, 10, 10), rect(sheet, 20.002f, 0, 10, 10) },
            { { sheet, { 0 } }, { font, { 1 } }, { sheet, { 2 } } } },
        Case { "ABatchTakesADrawThatOverlapsItsOwnDraws", DrawBatches::defaultReach,
            { rect(sheet, 0, 0, 10, 10), rect(sheet, 5, 5, 10, 10) }, { { sheet, { 0, 1 } } } },
        Case { "WhatJoinsABatchWidensWhatItCovers", DrawBatches::defaultReach,
            { rect(sheet, 0, 0, 10, 10), rect(font, 100, 0, 10, 10), rect(font, 200, 0, 10, 10), rect(sheet, 205, 5, 10, 10) },
            { { sheet, { 0 } }, { font, { 1, 2 } }, { sheet, { 3 } } } },
        Case { "ATurnedSquareCoversItsCornersReach", DrawBatches::defaultReach,
            // Upright, the middle square would end at 50 ± 7; turned, its corners reach 50 ± 10.
            { rect(sheet, 0, 0, 10, 10), diamond(font, 50, 50, 10), rect(sheet, 58, 45, 10, 10) },
            { { sheet, { 0 } }, { font, { 1 } }, { sheet, { 2 } } } },
        Case { "ADrawWithAnUnknownPlaceTouchesEverything", DrawBatches::defaultReach,
            { rect(sheet, 0, 0, 10, 10), rect(font, nan, 0, 10, 10), rect(sheet, 500, 500, 10, 10) },
            { { sheet, { 0 } }, { font, { 1 } }, { sheet, { 2 } } } },
        Case { "TheScanStopsAtItsReach", 2,
            { rect(sheet, 0, 0, 10, 10), rect(font, 100, 0, 10, 10), rect(labels, 200, 0, 10, 10), rect(sheet, 300, 0, 10, 10),
                rect(labels, 400, 0, 10, 10) },
            { { sheet, { 0 } }, { font, { 1 } }, { labels, { 2, 4 } }, { sheet, { 3 } } } },
        Case { "WithinItsReachTheScanFindsTheOldestBatch", 3,
            { rect(sheet, 0, 0, 10, 10), rect(font, 100, 0, 10, 10), rect(labels, 200, 0, 10, 10), rect(sheet, 300, 0, 10, 10) },
            { { sheet, { 0, 3 } }, { font, { 1 } }, { labels, { 2 } } } },
        Case { "AReachOfOneKeepsSubmissionOrder", 1,
            { rect(sheet, 0, 0, 10, 10), rect(sheet, 50, 0, 10, 10), rect(font, 100, 0, 10, 10), rect(sheet, 200, 0, 10, 10) },
            { { sheet, { 0, 1 } }, { font, { 2 } }, { sheet, { 3 } } } },
        Case { "SameTextureOtherBlendOrThresholdIsAnotherBatch", DrawBatches::defaultReach,
            { rect(sheet, 0, 0, 10, 10), rect(sheetAdded, 100, 0, 10, 10), rect(sheetStencil, 200, 0, 10, 10),
                rect(sheet, 300, 0, 10, 10), rect(sheetAdded, 400, 0, 10, 10) },
            { { sheet, { 0, 3 } }, { sheetAdded, { 1, 4 } }, { sheetStencil, { 2 } } } }),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(DrawBatchesTest, AClearedListStartsOverAndADrawOfNothingAddsNoBatch)
{
    DrawBatches batches;
    Draw a = rect(sheet, 0, 0, 10, 10);
    std::vector<Vertex> vertices;
    for (Vec2 p : a.corners)
        vertices.push_back({ p.x, p.y, 0, 0, 0, 0, 0, 0 });
    // The pointer is valid and only the count is zero, so it is the count that must keep a batch
    // from being opened.
    batches.add(sheet, vertices.data(), 0);
    EXPECT_TRUE(batches.empty());
    batches.add(sheet, vertices.data(), vertices.size());
    // Covers the same square as the sheet draw. Were it still there after the clear, it would
    // stand between the next sheet draw and the older batch; were the sheet batch still there, it
    // could grow to twelve vertices. One batch of six rules out both.
    batches.add(font, vertices.data(), vertices.size());
    batches.clear();
    // Nothing from before the clear is joined or stood in the way of.
    batches.add(sheet, vertices.data(), vertices.size());
    ASSERT_EQ(batches.pending().size(), 1u);
    EXPECT_EQ(batches.pending()[0].vertices.size(), 6u);
    EXPECT_EQ(batches.packed().size(), 6u);
}

} // namespace
