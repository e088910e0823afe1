#pragma once
// The outline that shows which row or picker the keyboard acts on.

#include "engine/base/RefPtr.h"
#include "engine/math/Geometry.h"
#include "engine/scene/DrawNode.h"

namespace screens {

class FocusFrame {
public:
    static constexpr engine::Color4F ink { 0.12f, 0.42f, 0.95f, 1 };
    static constexpr float width = 4;
    // The tag the outline has in the node it marks.
    static constexpr int tag = 94;

    FocusFrame() = default;
    FocusFrame(const FocusFrame&) = delete;
    FocusFrame& operator=(const FocusFrame&) = delete;
    ~FocusFrame();

    // Puts the outline over `node` (its content box, the border inside it), taking it from wherever it
    // showed before; a null `node` only takes it away. The outline is made on first use and kept.
    void mark(engine::Node* node);
    // What the outline shows on; null when it shows nowhere.
    engine::Node* marked() const;

private:
    engine::RefPtr<engine::DrawNode> m_outline;
};

} // namespace screens
