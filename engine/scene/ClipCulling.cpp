#include "engine/scene/ClipCulling.h"

#include "engine/scene/DrawnBounds.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneRevision.h"

namespace engine {

bool ClipCulling::s_enabled = true;
ClipCulling::State ClipCulling::s_state;
DrawnBounds* ClipCulling::s_measuring = nullptr;
std::uint64_t ClipCulling::s_measuringNumber = 0;
std::uint64_t ClipCulling::s_lastMeasure = 0;

namespace {

// Design units. The boxes and the rasteriser place the same vertices through the same
// transforms, so they differ by float rounding only, far below this.
constexpr float roundingMargin = 0.25f;

} // namespace

ClipCulling::ClipCulling(Renderer& renderer, Node& clip, const AffineTransform& parentTransform, float parentOpacity,
    Node* stencil, const AffineTransform& stencilWorld, Memo& memo)
    : m_saved(s_state)
{
    // A clip met while measuring is being drawn by something else than the measure, through
    // another renderer: it is left whole.
    if (!s_enabled || s_measuring)
        return;
    // Read before any measure: a change made while measuring (a text laid out on its first
    // draw) moves the revision on, and the next visit measures again.
    const std::uint64_t revision = SceneRevision::current();
    const bool unchanged = memo.revision == revision && memo.parentTransform == parentTransform
        && memo.parentOpacity == parentOpacity && memo.stencilWorld == stencilWorld && memo.withStencil == (stencil != nullptr);
    if (!unchanged)
        memo = { revision, parentTransform, parentOpacity, stencilWorld, stencil != nullptr, WorldBox::endless(), 0 };
    // The enclosing clip's measure holds for this one if it went through it in the same plane:
    // a box that cannot be placed means an orbit turn or an off-screen picture came between.
    const bool nested = s_state.renderer == &renderer && clip.m_drawnMeasure == s_state.measure && !clip.m_drawnBox.isEndless();
    WorldBox shown = nested ? s_state.shown : WorldBox::endless();
    if (stencil) {
        if (!unchanged) {
            DrawnBounds bounds;
            s_measuring = &bounds;
            // Number 0 is no measure, so the stencil's nodes never count as content.
            s_measuringNumber = 0;
            stencil->visit(bounds, stencilWorld, 1.0f);
            s_measuring = nullptr;
            memo.stencilBox = bounds.box().padded(roundingMargin);
        }
        shown = shown.intersection(memo.stencilBox);
    }
    if (shown.isEndless())
        return;
    std::uint64_t measure = s_state.measure;
    if (!nested) {
        // A measure taken since by an enclosing clip renumbered the nodes it went through, so
        // that an old number matches none of them: nothing is skipped on a stale measure.
        if (memo.measure == 0) {
            DrawnBounds bounds;
            s_measuring = &bounds;
            s_measuringNumber = memo.measure = ++s_lastMeasure;
            clip.Node::visit(bounds, parentTransform, parentOpacity);
            s_measuring = nullptr;
        }
        measure = memo.measure;
    }
    s_state = { &renderer, shown, measure };
}

ClipCulling::~ClipCulling()
{
    s_state = m_saved;
}

void ClipCulling::visitChild(Node& child, Renderer& renderer, const AffineTransform& world, float opacity)
{
    if (s_measuring && &renderer == s_measuring) {
        WorldBox before = s_measuring->take();
        child.visit(renderer, world, opacity);
        child.m_drawnBox = s_measuring->box();
        child.m_drawnMeasure = s_measuringNumber;
        s_measuring->add(before);
        return;
    }
    if (&renderer == s_state.renderer && child.m_drawnMeasure == s_state.measure && !child.m_drawnBox.intersects(s_state.shown))
        return;
    child.visit(renderer, world, opacity);
}

} // namespace engine
