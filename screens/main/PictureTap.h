#pragma once
// A tap on the main screen's alarm or timer picture: the press and release that open a new alarm or timer.

#include "engine/math/Geometry.h"

class alarmTitle;

namespace screens {

// People tap a picture before they find that the sound-mode button drags onto it; the drag stays the
// other way. A tap is a press on a picture that ends on the same picture without having wandered.
class PictureTap {
public:
    explicit PictureTap(alarmTitle& screen)
        : m_screen(screen)
    {
    }
    // A touch began at `at`, after the screen's other uses of it: `claimed` when one of them took it.
    // A drag of the sound-mode button has the touch alone. True when the screen claims it: `claimed`,
    // or it lies on a picture with nothing over the screen.
    bool began(engine::Vec2 at, bool claimed);
    void moved(engine::Vec2 at);
    // Opens the editor for a new alarm or timer when the touch was a tap on a picture; true if it did.
    bool ended(engine::Vec2 at);
    // A key for a new alarm or timer (N, T): the editor opens as after a tap on the picture of `kind`,
    // when a tap could open it; true if it did.
    bool keyed(int kind);

private:
    // 0 for none, else the kind of entry the picture under `at` adds.
    int pictureAt(engine::Vec2 at) const;
    // The editor, the help overlay or the review prompt is up.
    bool covered() const;

    alarmTitle& m_screen;
    int m_kind = 0;
    engine::Vec2 m_start;
};

} // namespace screens
