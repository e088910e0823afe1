#pragma once
// A list's motion without a scene: its scroll limits, one finger's history, and what a release does.

#include "engine/math/Geometry.h"

class ScrollMotion {
public:
    enum class Layout { Vertical, Horizontal, Mixed };
    // What a release leads to (decided in this order): back inside an end, a tap, a slow
    // release that settles where it is, or a fling.
    enum class Release { BounceToStart, BounceToRest, Tap, Settle, Fling };
    struct Outcome {
        Release kind = Release::Settle;
        // The release speed in points per move event (both axes for a mixed list).
        engine::Vec2 velocity;
    };
    // A fling target held to the rest range [0, rest] of the scroll coordinate.
    struct Coast {
        float target = 0;
        bool clamped = false;
        bool atFar = false; // clamped at the rest limit rather than at 0
    };
    // Scroll-coordinate limits along one axis.
    struct Limits {
        float lowerHard = 0;
        float upperHard = 0;
        float upperRest = 0;
    };

    // Touch rules, in points and move events.
    static constexpr float tapRadius = 5;
    static constexpr int tapMoveLimit = 10;
    static constexpr float flingThreshold = 5;
    static constexpr float referenceDisplayInch = 4.65f;

    explicit ScrollMotion(Layout layout = Layout::Vertical)
        : m_layout(layout)
    {
    }
    Layout layout() const { return m_layout; }
    void setLayout(Layout layout) { m_layout = layout; }

    // Index 0 is x, 1 is y.
    Limits limits[2];

    // A mixed list's position held to the hard limits, or to the rest ranges, of both axes.
    engine::Vec2 heldToHard(engine::Vec2 p) const;
    engine::Vec2 heldToRest(engine::Vec2 p) const;

    // Clears the per-touch state.
    void reset();
    // A finger goes down on the list, which is at `listPosition`.
    void begin(engine::Vec2 listPosition, engine::Vec2 location);
    // One move event; `previous` is the touch's previous location (the first move measures from
    // where the finger went down); `listWorld` is the list's anchor in world space after the
    // last move. Returns the drag delta.
    engine::Vec2 track(engine::Vec2 location, engine::Vec2 previous, engine::Vec2 listWorld);
    // The finger lifts with the list at `listPosition`; `scroll` and `rest` are the scroll
    // coordinate and rest limit measured so that the rest range is [0, rest]. A mixed list
    // bounces on its own and is never told to here.
    Outcome release(engine::Vec2 listPosition, float scroll, float rest) const;

    // A drag on the scroll bar.
    void beginBarDrag(engine::Vec2 location);
    // Returns the bar's move along y.
    float trackBar(engine::Vec2 location, engine::Vec2 previous);
    void endBarDrag();

    // The highlight's delay: counts ticks and returns the count.
    int tick() { return ++m_delayTicks; }

    bool tracking() const { return m_tracking; }
    bool barDrag() const { return m_barDrag; }
    int moveCount() const { return m_moveCount; }
    engine::Vec2 positionAtBegin() const { return m_positionAtBegin; }

    // The fling's speed factor for a display of `inch` inches; unknown sizes (0 or less) count
    // as the reference display.
    static float speedScale(float inch);
    static Coast clampCoast(float target, float rest);
    // Where the bar's centre goes for a list at `listY`, in the view's space: the view's share of
    // the content, held so the bar stays whole inside the view.
    static float barPosition(float listY, float contentHeight, float viewHeight, float barHalf);
    // A bar dragged to `barY`: where the bar and the list end up.
    struct BarDrag {
        float barY = 0;
        float listY = 0;
    };
    static BarDrag dragBar(float barY, float barHalf, float viewHeight, float rest);

private:
    float alongAxis(engine::Vec2 v) const { return m_layout == Layout::Horizontal ? v.x : v.y; }

    Layout m_layout;
    bool m_tracking = false;
    bool m_firstMove = false;
    int m_delayTicks = 0;
    engine::Vec2 m_dragDelta;
    int m_deltaCount = 0;
    int m_moveCount = 0;
    engine::Vec2 m_lastDeltas[3];
    engine::Vec2 m_worldCurrent;
    bool m_worldCurrentSet = false;
    engine::Vec2 m_pairFrom;
    engine::Vec2 m_pairTo;
    engine::Vec2 m_positionAtBegin;
    engine::Vec2 m_locationAtBegin;
    bool m_barDrag = false;
};
