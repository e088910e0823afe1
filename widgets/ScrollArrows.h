#pragma once
// A mixed list's four arrows: all shown while it is dragged, each hidden at the end it points past.

#include "ScrollMotion.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

class ScrollArrows {
public:
    // Named flags for show(): which arrows are visible.
    enum Arrow : unsigned { None = 0, Up = 1, Down = 2, Left = 4, Right = 8, All = Up | Down | Left | Right };

    // Any of them may be null.
    void set(engine::Node* up, engine::Node* down, engine::Node* left, engine::Node* right);
    // Puts the arrows at the middles of the edges of a container of `box` and into `list`.
    void place(engine::Node* list, const engine::Size& box);
    void show(unsigned arrows);
    // Hides the arrow of each hard limit that `p` has reached.
    void hideAtHardLimits(engine::Vec2 p, const ScrollMotion::Limits (&limits)[2]);
    // Hides the arrow of each end that a bounce from `from` to `to` comes back to.
    void hideAtRest(engine::Vec2 from, engine::Vec2 to, const ScrollMotion::Limits (&limits)[2]);

private:
    void hide(int index, bool hidden);

    // Up, down, left, right.
    engine::RefPtr<engine::Node> m_arrows[4];
};
