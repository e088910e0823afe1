#pragma once
// What nodes draw through. The GL renderer implements it; headless runs need none.

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Geometry.h"

#include <cstddef>
#include <cstdint>

namespace engine {

class Texture2D;
struct OrbitState;

enum class BlendMode {
    Alpha, // straight alpha over what is there
    Additive, // light adds up
    Opaque, // replaces, alpha ignored
    // Colours already multiplied by their alpha, as a picture drawn onto a clear ground holds
    // them: over what is there, the same as drawing its parts one by one with Alpha.
    Premultiplied,
};

// What a renderer keeps of a part of the scene it drew off-screen (its own kind for each
// renderer); the part's node holds it and lets it go when it no longer needs it.
class KeptPicture : public Ref {
public:
    ~KeptPicture() override = default;
};

// One textured rectangle in node space. The picture part is given in texture
// pixels, origin at the picture's top left; `rotated` means the part is stored
// turned a quarter clockwise (as sprite sheets pack it), so its width in the
// picture is rect.size.height.
struct TexturedQuad {
    Texture2D* texture = nullptr;
    Rect textureRect;
    bool rotated = false;
    Rect quad; // where it lands, in node space
    bool flipX = false;
    bool flipY = false;
    Color3B color;
    float opacity = 1; // 0..1, already multiplied by the parents'
    BlendMode blend = BlendMode::Alpha;
    // For a part of a texture shared with others: changes, as the texture's content serial does,
    // whenever the pixels under textureRect change, and only then. 0: the texture's serial tells.
    std::uint64_t pixelSerial = 0;
};

// A vertex of coloured triangles (draw nodes), in node space.
struct ColorVertex {
    Vec2 position;
    Color4F color;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // A rectangle (0, 0)-(size) in node space, filled with one colour.
    virtual void drawSolidRect(const AffineTransform& world, const Size& size, const Color3B& color, float opacity) = 0;

    // The rest have empty defaults so that recording renderers in tests only
    // implement what they look at.
    virtual void drawTexturedQuad(const AffineTransform& world, const TexturedQuad& quad) { }
    // Every three vertices make one triangle; the colours' alpha is multiplied by opacity.
    virtual void drawTriangles(const AffineTransform& world, const ColorVertex* vertices, std::size_t count, float opacity) { }

    // Clipping: between beginStencil and beginClippedContent the stencil is
    // drawn (shapes only count, not their colours; with an alpha threshold
    // below 1 only pixels more opaque than it). Content drawn until endClip is
    // kept where the stencil drew (or where it did not, inverted). Nests.
    virtual void beginStencil(float alphaThreshold) { }
    virtual void beginClippedContent(bool inverted) { }
    // The stencil is drawn a second time between these two, so that its marks are taken back.
    virtual void beginStencilUndo() { }
    virtual void endClip() { }
    // True when clipping needs the stencil visited (a renderer that ignores
    // clipping says false and saves the work).
    virtual bool clipsWithStencil() const { return false; }

    // Off-screen pictures: drawing goes into the texture until popRenderTarget.
    virtual void pushRenderTarget(Texture2D* target) { }
    // Reads the picture back into the texture's pixels.
    virtual void popRenderTarget() { }
    virtual void clearRenderTarget(const Color4F& color) { }

    // A node turned by an orbit camera: what is drawn until endOrbit is turned
    // in 3D about the centre of `contentSize` (node space of `world`) and seen in perspective.
    virtual void beginOrbit(const AffineTransform& world, const Size& contentSize, const OrbitState& orbit) { }
    virtual void endOrbit() { }

    // Kept pictures: a part of the scene that stays the same from frame to frame is drawn once
    // into a picture of the window's own pixels and shown from it afterwards, one rectangle in
    // place of all its draws. True when a picture can be kept here: on the window itself,
    // outside any clip, orbit turn, off-screen picture or other kept picture.
    virtual bool canKeepPicture() const { return false; }
    // Until endKeptPicture what is drawn goes into `picture` (made, or remade to fit, by this
    // renderer) instead of the window: what lands in `area` (world space) is kept, on a clear
    // ground. False, and nothing begun, when no picture can be drawn here.
    virtual bool beginKeptPicture(RefPtr<KeptPicture>& picture, const Rect& area) { return false; }
    virtual void endKeptPicture() { }
    // Shows the picture where it was drawn from. False, with nothing shown, when it no longer
    // fits (another window size, a new GL context, a draw it could not hold): its part of the
    // scene must be drawn again.
    virtual bool showKeptPicture(const KeptPicture& picture) { return false; }
};

} // namespace engine
