#pragma once
// The renderer over OpenGL ES 2.0: batched textured triangles, stencil clipping, off-screen targets.

#include "engine/render/DrawBatches.h"
#include "engine/render/Matrix4.h"
#include "engine/render/Renderer.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class GLView;

class GLRenderer : public Renderer {
public:
    GLRenderer() = default;
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    // Needs a current GL ES 2.0 context. Builds the shader and buffers; false
    // (and a log line) when the shader does not build.
    bool init();
    // The context is gone: GL names are forgotten (not deleted) and every
    // texture uploads again after the next init() on the new context.
    void contextLost();
    // Frees what it made while the context is still current.
    void shutdown();
    bool isReady() const { return m_program != 0; }
    // Bumped at every context; textures from an older one upload again.
    static unsigned contextGeneration();
    // The surface was resized, re-exposed or replaced: no picture kept before it is shown again
    // (each is drawn anew when next due).
    void surfaceChanged() { ++m_surfaceChanges; }

    // A frame on the window: the design area mapped onto the view's frame with its policy.
    // With `area` (design space) only the window pixels it touches are cleared and drawn:
    // the rest keeps what the window showed, which suits a window whose picture is kept
    // between frames and a frame that changed only there.
    void beginFrame(const GLView& view, const Color4F& clearColor = { 0, 0, 0, 1 }, const Rect* area = nullptr);
    void endFrame();
    // The window's pixels, RGBA rows from the top, of the area whose bottom
    // left corner is at (x, y).
    std::vector<std::uint8_t> readPixels(int width, int height, int x = 0, int y = 0);
    std::size_t drawCallsLastFrame() const { return m_drawCallsLastFrame; }
    // On by default: a draw joins an earlier batch of its texture and blend past draws it does
    // not touch. Off, every change of state starts a batch (the same pixels, more draw calls).
    void setReorderingDraws(bool on) { m_reorderingDraws = on; }
    // On by default: a clip whose stencil is one upright rectangle clips with the scissor box, not the
    // stencil buffer (the same pixels; fewer draws, and none of the driver's programs for stencil states).
    void setScissorClips(bool on) { m_scissorClips = on; }

    void drawSolidRect(const AffineTransform& world, const Size& size, const Color3B& color, float opacity) override;
    void drawTexturedQuad(const AffineTransform& world, const TexturedQuad& quad) override;
    void drawTriangles(const AffineTransform& world, const ColorVertex* vertices, std::size_t count, float opacity) override;

    bool clipsWithStencil() const override { return true; }
    void beginStencil(float alphaThreshold) override;
    void beginClippedContent(bool inverted) override;
    void beginStencilUndo() override;
    void endClip() override;

    void pushRenderTarget(Texture2D* target) override;
    void popRenderTarget() override;
    void clearRenderTarget(const Color4F& color) override;

    void beginOrbit(const AffineTransform& world, const Size& contentSize, const OrbitState& orbit) override;
    void endOrbit() override;

    bool canKeepPicture() const override;
    bool beginKeptPicture(RefPtr<KeptPicture>& picture, const Rect& area) override;
    void endKeptPicture() override;
    bool showKeptPicture(const KeptPicture& picture) override;

private:
    class Kept;
    using Vertex = DrawBatches::Vertex;
    using Matrix = Matrix4;
    struct Clip {
        bool inverted = false;
        float threshold = 1;
        // Its stencil's draws are still coming: whether a scissor box can stand in for it is known
        // once they are all in (nothing of them has reached GL).
        bool undecided = false;
        // Clips with the scissor box alone; `box` is the box in effect inside it, enclosing clips' too.
        bool scissor = false;
        std::array<int, 4> box {};
    };
    struct Target {
        Texture2D* texture = nullptr;
        unsigned framebuffer = 0;
        unsigned colour = 0;
        unsigned stencil = 0;
        int width = 0;
        int height = 0;
        // What the enclosing target had, given back when this one is popped.
        Matrix savedProjection {};
        std::vector<Clip> savedClips;
        std::vector<Matrix> savedOrbits;
        int savedViewport[4] = { 0, 0, 0, 0 };
        bool savedDropping = false;
    };

    void flush();
    void queue(unsigned texture, BlendMode blend, const Vertex* vertices, std::size_t count);
    unsigned glTextureOf(Texture2D* texture);
    void applyFilter(Texture2D* texture);
    void setBlend(BlendMode blend);
    void setMatrix(const Matrix& m);
    void applyClipState();
    // The scissor box of the innermost scissor clip, or the frame's own on the window; null for none.
    const std::array<int, 4>* scissorInEffect() const;
    void applyScissor();
    int stencilDepth() const;
    // The undecided clip on top clips with the stencil: its draws go on to mark it.
    void commitStencil();
    // True when the undecided clip on top became a scissor clip (its pending draws dropped).
    bool takeScissorClip(Clip& clip);
    void setThreshold(float threshold);
    // Lets the kept picture's scratch texture and stencil go and draws on the window again.
    void dropKeptTarget();
    // The whole window pixels (x, y, width, height) that the design-space `area` touches, grown by `margin`.
    void windowPixels(const Rect& area, int margin, int box[4]) const;
    // A new RGBA texture of that size without pixels, sampled nearest and clamped; left bound.
    unsigned makePixelTexture(int width, int height);

    unsigned m_program = 0;
    unsigned m_generation = 0; // the context generation init() set the texture deleter up for
    unsigned m_buffer = 0;
    unsigned m_white = 0;
    int m_uMVP = -1;
    int m_uThreshold = -1;
    int m_aPos = -1;
    int m_aUV = -1;
    int m_aColor = -1;

    DrawBatches m_batches;
    std::vector<Vertex> m_triangles; // a drawTriangles call's vertices on their way to m_batches
    bool m_reorderingDraws = true;
    bool m_scissorClips = true;
    // Draws are dropped: a scissor clip's stencil drawn again to be taken back.
    bool m_droppingDraws = false;
    // What GL has bound and set now (~0u: not known).
    unsigned m_batchTexture = ~0u;
    BlendMode m_batchBlend = BlendMode::Alpha;
    // The alpha below which the shader discards, for the draws from here on.
    float m_threshold = -1;
    Matrix m_projection {};
    std::vector<Matrix> m_orbitStack;
    Matrix m_current {};
    std::vector<Clip> m_clips;
    std::vector<Target> m_targets;
    int m_viewport[4] = { 0, 0, 0, 0 };
    // The window as the frame began: the view's frame on it (x, y, width, height in pixels; bars
    // may lie around it), the design area's viewport on it, and the scissor box of a frame that
    // draws only part of it (width -1: none).
    int m_frameBox[4] = { 0, 0, 0, 0 };
    int m_windowViewport[4] = { 0, 0, 0, 0 };
    Size m_design;
    std::array<int, 4> m_scissor { 0, 0, -1, -1 };
    // Surface changes so far: a kept picture is shown only between the same two.
    unsigned m_surfaceChanges = 0;
    // The kept picture being drawn, what it is drawn into, and how many draws reached its colours.
    Kept* m_keeping = nullptr;
    unsigned m_keptFramebuffer = 0;
    unsigned m_keptScratch = 0;
    unsigned m_keptStencil = 0;
    std::size_t m_keptDraws = 0;
    bool m_stencilWriting = false;
    std::size_t m_drawCalls = 0;
    std::size_t m_drawCallsLastFrame = 0;
};

} // namespace engine
