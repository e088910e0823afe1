#include "engine/render/GLRenderer.h"

#include "engine/app/GLView.h"
#include "engine/platform/Log.h"
#include "engine/render/Matrix4.h"
#include "engine/render/ScissorClip.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
// Counts GL contexts for the whole process: init, contextLost and shutdown each raise it. The
// first init makes it 1, so a texture still at generation 0 does not match a live context.
unsigned& generation()
{
    static unsigned value = 0;
    return value;
}

const char* vertexShader = R"(
attribute vec2 aPos;
attribute vec2 aUV;
attribute vec4 aColor;
uniform mat4 uMVP;
varying vec2 vUV;
varying vec4 vColor;
void main() {
    gl_Position = uMVP * vec4(aPos, 0.0, 1.0);
    vUV = aUV;
    vColor = aColor;
}
)";

// Alpha at or below the threshold is discarded, and a discarded pixel leaves the stencil alone
// too, which is how a picture's shape becomes a clip. At 0.5 an alpha of 0.5 goes and 0.6 stays;
// at -1 nothing is discarded, since alpha is not negative.
const char* fragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
uniform float uThreshold;
varying vec2 vUV;
varying vec4 vColor;
void main() {
    vec4 c = texture2D(uTexture, vUV) * vColor;
    if (c.a <= uThreshold)
        discard;
    gl_FragColor = c;
}
)";

GLuint compile(GLenum kind, const char* source)
{
    // Returns 0 after logging a failure; GL does not use 0 as a shader name, so init can test for
    // it.
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        logMessage(LogPriority::Error, "engine", "shader does not compile: %s", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

std::uint8_t unit(float v)
{
    // Clamped before scaling, because a value above 1 would wrap round in the byte. 0.5 becomes
    // 127.5 and rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}
}

// A picture of the window's pixels in the box (x, y, width, height), bottom-up as GL has them,
// drawn for the design area's viewport `viewport` on the window's frame `frame`, between the
// same surface changes.
class GLRenderer::Kept : public KeptPicture {
public:
    // The generation goes along with the name so that the deleter installed by init can tell a
    // name of an earlier context and leave it alone.
    ~Kept() override { Texture2D::releaseGLName(name, generation); }

    unsigned name = 0; // 0 for a picture with nothing drawn in it
    unsigned generation = 0;
    int box[4] = { 0, 0, 0, 0 };
    int viewport[4] = { 0, 0, 0, 0 };
    int frame[4] = { 0, 0, 0, 0 };
    unsigned surfaceChanges = 0;
    bool drawn = false;
    // An opaque draw replaced colours with alpha it cannot show over what lies under the picture.
    bool spoilt = false;
};

// The generation test matters when another renderer has been initialised since: the deleter is
// then that renderer's and has to stay. GL objects are freed in shutdown(), not here.
GLRenderer::~GLRenderer()
{
    // Left without shutdown: the deleter must not reach back into this renderer.
    if (m_program && generation() == m_generation)
        Texture2D::setGLDeleter({});
}

unsigned GLRenderer::contextGeneration()
{
    return generation();
}

bool GLRenderer::init()
{
    ++generation();
    GLuint vs = compile(GL_VERTEX_SHADER, vertexShader);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentShader);
    if (!vs || !fs)
        return false;
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        logMessage(LogPriority::Error, "engine", "shader does not link");
        glDeleteProgram(program);
        return false;
    }
    m_program = program;
    m_uMVP = glGetUniformLocation(program, "uMVP");
    m_uThreshold = glGetUniformLocation(program, "uThreshold");
    m_aPos = glGetAttribLocation(program, "aPos");
    m_aUV = glGetAttribLocation(program, "aUV");
    m_aColor = glGetAttribLocation(program, "aColor");
    glGenBuffers(1, &m_buffer);

    // Solid fills sample a white picture. A software rasteriser builds its code for each kind of
    // picture it samples (its format, filter, wrap, and whether each side is a power of two): this
    // one is of the kind of the pictures drawn beside it (RGBA, smooth, clamped, a power of two wide
    // and not high, as the sprite sheet and the font pages are), so fills cost no program of their own.
    const std::uint8_t white[4 * 3] = { 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255 };
    glGenTextures(1, &m_white);
    glBindTexture(GL_TEXTURE_2D, m_white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 3, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    unsigned current = generation();
    m_generation = current;
    Texture2D::setGLDeleter([this, current](unsigned name, unsigned owner) {
        if (owner == current && generation() == current) {
            // A batch waiting for GL may still sample it, and its name may come back for another picture.
            flush();
            GLuint n = name;
            glDeleteTextures(1, &n);
            if (name == m_batchTexture)
                m_batchTexture = ~0u;
        }
    });
    m_batches.clear();
    m_batchTexture = ~0u;
    m_clips.clear();
    m_targets.clear();
    m_orbitStack.clear();
    return true;
}

// The objects died with the context, so their names are forgotten without any GL call; deleting
// them could hit objects of whatever context is current. Raising the generation makes the
// textures' stored names stale. init() has to run again before anything is drawn.
void GLRenderer::contextLost()
{
    m_program = 0;
    m_buffer = 0;
    m_white = 0;
    m_batches.clear();
    m_batchTexture = ~0u;
    m_clips.clear();
    m_targets.clear();
    m_orbitStack.clear();
    m_keeping = nullptr;
    m_keptFramebuffer = 0;
    m_keptStencil = 0;
    m_keptScratch = 0;
    Texture2D::setGLDeleter({});
    ++generation();
}

// The orderly counterpart of contextLost(): the context must still be current, because GL objects
// are deleted here. Draws still queued are dropped. A second call returns at once, since m_program
// is 0 by then.
void GLRenderer::shutdown()
{
    if (!m_program)
        return;
    Texture2D::setGLDeleter({});
    glDeleteProgram(m_program);
    glDeleteBuffers(1, &m_buffer);
    glDeleteTextures(1, &m_white);
    if (m_keptFramebuffer)
        glDeleteFramebuffers(1, &m_keptFramebuffer);
    if (m_keptStencil)
        glDeleteRenderbuffers(1, &m_keptStencil);
    if (m_keptScratch)
        glDeleteTextures(1, &m_keptScratch);
    m_keptFramebuffer = 0;
    m_keptStencil = 0;
    m_keptScratch = 0;
    m_keeping = nullptr;
    m_program = 0;
    m_batches.clear();
    ++generation();
}

void GLRenderer::beginFrame(const GLView& view, const Color4F& clearColor, const Rect* area)
{
    m_drawCalls = 0;
    Size frame = view.getFrameSize();
    Rect port = view.getViewPortRect();
    Size design = view.getDesignResolutionSize();
    if (design.width <= 0 || design.height <= 0) {
        design = frame;
        port = Rect(0, 0, frame.width, frame.height);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, static_cast<GLsizei>(frame.width), static_cast<GLsizei>(frame.height));
    // The design area may be larger than the frame ("no border"): its viewport then starts outside.
    m_viewport[0] = static_cast<int>(std::lround(view.getFrameOrigin().x + port.origin.x));
    m_viewport[1] = static_cast<int>(std::lround(view.getFrameOrigin().y + port.origin.y));
    m_viewport[2] = static_cast<int>(std::lround(port.size.width));
    m_viewport[3] = static_cast<int>(std::lround(port.size.height));
    m_frameBox[0] = static_cast<int>(std::lround(view.getFrameOrigin().x));
    m_frameBox[1] = static_cast<int>(std::lround(view.getFrameOrigin().y));
    m_frameBox[2] = static_cast<int>(frame.width);
    m_frameBox[3] = static_cast<int>(frame.height);
    std::memcpy(m_windowViewport, m_viewport, sizeof m_viewport);
    m_design = design;
    m_scissor[2] = m_scissor[3] = -1;
    m_keeping = nullptr;
    glDisable(GL_SCISSOR_TEST);
    if (area) {
        // One more pixel on each side for the smooth sampling and edges that reach a little past
        // a draw's rectangle.
        windowPixels(*area, 1, m_scissor.data());
        glEnable(GL_SCISSOR_TEST);
        glScissor(m_scissor[0], m_scissor[1], m_scissor[2], m_scissor[3]);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(m_viewport[0], m_viewport[1], m_viewport[2], m_viewport[3]);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    // Draws made since the last frame outside any target go onto this one.
    flush();
    m_batchBlend = BlendMode::Opaque; // forces the first setBlend
    setBlend(BlendMode::Alpha);
    m_projection = matrix4::ortho(0, design.width, 0, design.height);
    m_orbitStack.clear();
    m_clips.clear();
    m_stencilWriting = false;
    m_droppingDraws = false;
    m_threshold = -1;
    glUseProgram(m_program);
    glUniform1f(m_uThreshold, -1);
    glUniform1i(glGetUniformLocation(m_program, "uTexture"), 0);
    setMatrix(m_projection);
}

// Closes what the frame left open: a kept picture first, then the queued draws, then render
// targets from the innermost outwards, whose pixels still reach their textures.
void GLRenderer::endFrame()
{
    if (m_keeping)
        endKeptPicture();
    flush();
    while (!m_targets.empty())
        popRenderTarget();
    // Off-screen pictures drawn between frames cover their whole target.
    glDisable(GL_SCISSOR_TEST);
    m_drawCallsLastFrame = m_drawCalls;
}

// Reads the bound framebuffer, with x and y counted from the bottom left. Queued draws are flushed
// first, or they would be missing from the result. GL delivers the bottom row first, so the rows
// are turned over: at height 3, output row 0 comes from GL row 2.
std::vector<std::uint8_t> GLRenderer::readPixels(int width, int height, int x, int y)
{
    flush();
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(topDown.data() + static_cast<std::size_t>(y) * row,
            bottomUp.data() + static_cast<std::size_t>(height - 1 - y) * row, row);
    return topDown;
}

void GLRenderer::setMatrix(const Matrix& m)
{
    // The uniform changes at once, so the program must be in use and draws queued under the old
    // matrix already flushed. The copy in m_current is what beginOrbit and pushRenderTarget save.
    m_current = m;
    glUniformMatrix4fv(m_uMVP, 1, GL_FALSE, m.data());
}

void GLRenderer::setBlend(BlendMode blend)
{
    if (blend == m_batchBlend)
        return;
    m_batchBlend = blend;
    switch (blend) {
    case BlendMode::Alpha:
        glEnable(GL_BLEND);
        // Alpha gets its own factors so that the target gathers coverage. Over transparent black,
        // white at alpha 0.5 leaves colour 0.5 and alpha 0.5, a colour already multiplied by its
        // alpha. That is why a kept picture is later shown with Premultiplied.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Additive:
        glEnable(GL_BLEND);
        // The target's alpha stays as it was. In a kept picture, light added over an empty spot
        // has alpha 0 and so still adds to the window when the picture is shown.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        break;
    case BlendMode::Opaque:
        glDisable(GL_BLEND);
        break;
    case BlendMode::Premultiplied:
        glEnable(GL_BLEND);
        // The source colour already contains its alpha; multiplying by it again would darken soft
        // edges.
        glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    }
}

unsigned GLRenderer::glTextureOf(Texture2D* texture)
{
    // Brings GL's copy of the texture up to date and returns its name. There are three cases, from
    // dearest to cheapest: a whole upload, one changed rectangle, or just the filter. Each flushes
    // first, because queued draws must still see the old contents, and each forgets the cached
    // binding. No texture means the white texel.
    if (!texture)
        return m_white;
    if (texture->glName() == 0 || texture->glGeneration() != generation()) {
        GLuint name = 0;
        glGenTextures(1, &name);
        texture->setGLName(name, generation());
    }
    if (texture->isGLDirty()) {
        flush();
        glBindTexture(GL_TEXTURE_2D, texture->glName());
        // Grey rows take two bytes a pixel, so they need not be a multiple of four long. At width
        // 3 a row has 6 bytes, where GL's default alignment of 4 would step 8.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // A picture from a file let its pixels go after its first upload; a new context reads the file again.
        const std::uint8_t* pixels = texture->pixelsForUpload();
        // A picture with no width or height has no pixels to give, and takes the ordinary path
        // rather than the one for a missing file.
        if (pixels || texture->getPixelsWide() == 0 || texture->getPixelsHigh() == 0) {
            // A picture said to be grey keeps luminance and alpha already; a file's grey pixels are
            // found by a scan and packed in place, since they go once uploaded.
            const bool grey = pixels && (texture->isGrey() || texture->packGreyForUpload());
            // Sampling luminance-alpha yields (L, L, L, A), so the shader needs no change while
            // the texture takes two bytes a pixel instead of four. ES 2 wants the internal format
            // and the format to be the same, hence one value for both.
            const GLenum format = grey ? GL_LUMINANCE_ALPHA : GL_RGBA;
            glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), texture->getPixelsWide(), texture->getPixelsHigh(), 0,
                format, GL_UNSIGNED_BYTE, pixels);
            texture->setGLLuminanceAlpha(grey);
        } else {
            // Its file has gone or changed: one clear texel shows nothing wherever the picture is sampled.
            const std::uint8_t clear[4] = { 0, 0, 0, 0 };
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
            texture->setGLLuminanceAlpha(false);
        }
        applyFilter(texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        texture->markUploaded();
        m_batchTexture = ~0u; // the binding changed under the batch
    } else if (!texture->pendingRect().isEmpty()) {
        // Only part of the picture changed (one label's place on a shared page): that part alone goes,
        // in the layout the GL copy was made in. What is batched was drawn from the pixels before.
        flush();
        glBindTexture(GL_TEXTURE_2D, texture->glName());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const PixelRect rect = texture->pendingRect();
        const bool grey = texture->isGLLuminanceAlpha();
        const std::vector<std::uint8_t> part = texture->packRect(rect, grey);
        if (!part.empty())
            glTexSubImage2D(GL_TEXTURE_2D, 0, rect.x, rect.y, rect.width, rect.height, grey ? GL_LUMINANCE_ALPHA : GL_RGBA,
                GL_UNSIGNED_BYTE, part.data());
        if (texture->isGLFilterDirty())
            applyFilter(texture);
        texture->markUploaded();
        m_batchTexture = ~0u;
    } else if (texture->isGLFilterDirty()) {
        // Only the sampling changed: the pixels stay where they are (a file picture's are not at hand).
        flush();
        glBindTexture(GL_TEXTURE_2D, texture->glName());
        applyFilter(texture);
        texture->markFilterApplied();
        m_batchTexture = ~0u;
    }
    texture->letFilePixelsGo();
    return texture->glName();
}

void GLRenderer::applyFilter(Texture2D* texture)
{
    // Acts on whichever texture is bound, so the caller binds the right one first.
    GLint filter = texture->isAntiAlias() ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void GLRenderer::queue(unsigned texture, BlendMode blend, const Vertex* vertices, std::size_t count)
{
    if (m_droppingDraws)
        return;
    // While a stencil is drawn its marks count up in submission order.
    m_batches.setReach(m_reorderingDraws && !m_stencilWriting ? DrawBatches::defaultReach : 1);
    if (m_keeping && !m_stencilWriting) {
        ++m_keptDraws;
        if (blend == BlendMode::Opaque)
            m_keeping->spoilt = true;
    }
    m_batches.add({ texture, blend, m_threshold }, vertices, count);
}

void GLRenderer::flush()
{
    if (m_batches.empty() || !m_program) {
        m_batches.clear();
        return;
    }
    if (!m_clips.empty() && m_clips.back().undecided)
        commitStencil();
    const std::vector<Vertex>& vertices = m_batches.packed();
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STREAM_DRAW);
    glEnableVertexAttribArray(static_cast<GLuint>(m_aPos));
    glEnableVertexAttribArray(static_cast<GLuint>(m_aUV));
    glEnableVertexAttribArray(static_cast<GLuint>(m_aColor));
    glVertexAttribPointer(static_cast<GLuint>(m_aPos), 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
        reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(static_cast<GLuint>(m_aUV), 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
        reinterpret_cast<void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(static_cast<GLuint>(m_aColor), 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
        reinterpret_cast<void*>(offsetof(Vertex, r)));
    GLint first = 0;
    for (const DrawBatches::Batch& batch : m_batches.pending()) {
        if (batch.key.texture != m_batchTexture) {
            glBindTexture(GL_TEXTURE_2D, batch.key.texture);
            m_batchTexture = batch.key.texture;
        }
        setBlend(batch.key.blend);
        // The threshold needs no setting here: it changes only where everything pending is drawn first.
        const auto count = static_cast<GLsizei>(batch.vertices.size());
        glDrawArrays(GL_TRIANGLES, first, count);
        ++m_drawCalls;
        first += count;
    }
    m_batches.clear();
}

void GLRenderer::drawSolidRect(const AffineTransform& world, const Size& size, const Color3B& color, float opacity)
{
    TexturedQuad quad;
    quad.quad = Rect(0, 0, size.width, size.height);
    quad.color = color;
    quad.opacity = opacity;
    drawTexturedQuad(world, quad);
}

void GLRenderer::drawTexturedQuad(const AffineTransform& world, const TexturedQuad& q)
{
    // An invisible quad is skipped, except while a stencil is drawn: with the threshold at -1,
    // even alpha 0 marks its pixels.
    if (!m_program || (q.opacity <= 0 && !m_stencilWriting))
        return;
    const unsigned texture = glTextureOf(q.texture);
    float W = q.texture ? static_cast<float>(q.texture->getPixelsWide()) : 1;
    float H = q.texture ? static_cast<float>(q.texture->getPixelsHigh()) : 1;
    const Rect& r = q.textureRect;
    // Corners of the upright part: (ux, vy) in picture pixels for bottom-left, bottom-right, top-left, top-right.
    float left = 0, right = r.size.width, top = 0, bottom = r.size.height;
    if (q.flipX)
        std::swap(left, right);
    if (q.flipY)
        std::swap(top, bottom);
    // Turns upright picture pixels into texture coordinates, with t running down from the
    // picture's top row. A rotated picture lies a quarter turn clockwise in its sheet, so upright
    // x runs along t and upright y runs backwards along s. For an origin of (10, 20) and an
    // upright size of 30 by 40, the top-left corner lands at pixel (50, 20) and the bottom-right
    // at (10, 50).
    auto texel = [&](float ux, float vy, float& s, float& t) {
        if (!q.texture) {
            s = t = 0.5f;
            return;
        }
        if (q.rotated) {
            s = (r.origin.x + r.size.height - vy) / W;
            t = (r.origin.y + ux) / H;
        } else {
            s = (r.origin.x + ux) / W;
            t = (r.origin.y + vy) / H;
        }
    };
    // Corners are transformed here rather than in the shader, so quads with different transforms
    // can share a batch.
    Vec2 corners[4] = {
        world.apply({ q.quad.minX(), q.quad.minY() }),
        world.apply({ q.quad.maxX(), q.quad.minY() }),
        world.apply({ q.quad.minX(), q.quad.maxY() }),
        world.apply({ q.quad.maxX(), q.quad.maxY() }),
    };
    float s[4], t[4];
    texel(left, bottom, s[0], t[0]);
    texel(right, bottom, s[1], t[1]);
    texel(left, top, s[2], t[2]);
    texel(right, top, s[3], t[3]);
    std::uint8_t a = unit(q.opacity);
    auto vertex = [&](int i) { return Vertex { corners[i].x, corners[i].y, s[i], t[i], q.color.r, q.color.g, q.color.b, a }; };
    // Two separate triangles sharing the edge from corner 1 to corner 2. Separate triangles,
    // unlike strips, can be joined end to end with other draws. A mirrored transform reverses
    // their winding, which does no harm with face culling off.
    const Vertex vertices[6] = { vertex(0), vertex(1), vertex(2), vertex(2), vertex(1), vertex(3) };
    queue(texture, q.blend, vertices, 6);
}

void GLRenderer::drawTriangles(const AffineTransform& world, const ColorVertex* vertices, std::size_t count, float opacity)
{
    if (!m_program || count < 3)
        return;
    const unsigned texture = glTextureOf(nullptr);
    // Leftover vertices that make no full triangle are dropped: 8 become 6. A partial triangle
    // would shift the vertices of later draws in the same batch.
    std::size_t whole = count - count % 3;
    // Scratch storage reused between calls; the queue copies the vertices out of it.
    m_triangles.clear();
    for (std::size_t i = 0; i < whole; ++i) {
        Vec2 p = world.apply(vertices[i].position);
        const Color4F& c = vertices[i].color;
        m_triangles.push_back({ p.x, p.y, 0.5f, 0.5f, unit(c.r), unit(c.g), unit(c.b), unit(c.a * opacity) });
    }
    queue(texture, BlendMode::Alpha, m_triangles.data(), m_triangles.size());
}

void GLRenderer::setThreshold(float threshold)
{
    // Kept twice on purpose: the uniform affects what GL draws from now on, and the member goes
    // into the key of later draws. Callers flush first, so pending draws do not get the new value.
    m_threshold = threshold;
    glUniform1f(m_uThreshold, threshold);
}

int GLRenderer::stencilDepth() const
{
    return static_cast<int>(std::count_if(m_clips.begin(), m_clips.end(), [](const Clip& clip) { return !clip.scissor; }));
}

void GLRenderer::applyClipState()
{
    const auto innermost = std::find_if(m_clips.rbegin(), m_clips.rend(), [](const Clip& clip) { return !clip.scissor; });
    if (innermost == m_clips.rend()) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    const int depth = stencilDepth();
    glEnable(GL_STENCIL_TEST);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glStencilFunc(GL_EQUAL, innermost->inverted ? depth - 1 : depth, 0xFF);
}

const std::array<int, 4>* GLRenderer::scissorInEffect() const
{
    for (auto clip = m_clips.rbegin(); clip != m_clips.rend(); ++clip)
        if (clip->scissor)
            return &clip->box;
    // A kept picture or an off-screen one is drawn whole, whatever part of the window the frame draws.
    if (m_targets.empty() && !m_keeping && m_scissor[2] >= 0)
        return &m_scissor;
    return nullptr;
}

void GLRenderer::applyScissor()
{
    const std::array<int, 4>* box = scissorInEffect();
    if (!box) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor((*box)[0], (*box)[1], (*box)[2], (*box)[3]);
}

void GLRenderer::beginStencil(float alphaThreshold)
{
    flush();
    Clip clip;
    clip.threshold = alphaThreshold;
    clip.undecided = true;
    m_clips.push_back(clip);
    m_stencilWriting = true;
    setThreshold(alphaThreshold < 1 ? alphaThreshold : -1.0f);
    if (!m_scissorClips)
        commitStencil();
}

void GLRenderer::commitStencil()
{
    m_clips.back().undecided = false;
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Only pixels inside every enclosing clip are marked, each once.
    glStencilFunc(GL_EQUAL, stencilDepth() - 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
}

bool GLRenderer::takeScissorClip(Clip& clip)
{
    const std::span<const DrawBatches::Batch> pending = m_batches.pending();
    if (pending.size() != 1 || pending[0].key.texture != m_white)
        return false;
    const std::vector<Vertex>& vertices = pending[0].vertices;
    // Below the threshold a pixel marks nothing: the shape counts only if every part of it is above.
    if (clip.threshold < 1 && !std::all_of(vertices.begin(), vertices.end(), [&](const Vertex& v) {
            return static_cast<float>(v.a) / 255.0f > clip.threshold;
        }))
        return false;
    const std::array<int, 4> viewport { m_viewport[0], m_viewport[1], m_viewport[2], m_viewport[3] };
    const std::optional<ScissorClip::Box> rect = ScissorClip::boxOf(vertices, m_current, viewport);
    if (!rect)
        return false;
    ScissorClip::Box box = *rect;
    if (const std::array<int, 4>* outer = scissorInEffect())
        box = box.intersect({ (*outer)[0], (*outer)[1], (*outer)[2], (*outer)[3] });
    m_batches.clear();
    clip.undecided = false;
    clip.scissor = true;
    clip.box = { box.x, box.y, box.width, box.height };
    applyScissor();
    return true;
}

void GLRenderer::beginClippedContent(bool inverted)
{
    if (m_clips.empty()) {
        flush();
        return;
    }
    Clip& clip = m_clips.back();
    clip.inverted = inverted;
    m_stencilWriting = false;
    // An inverted clip shows what lies outside its stencil: that needs the stencil. So does a clip
    // within one: its marks are counted in the stencil buffer as they always were.
    const bool inInverted = std::any_of(m_clips.begin(), m_clips.end() - 1, [](const Clip& c) { return c.inverted; });
    if (clip.undecided && !inverted && !inInverted && takeScissorClip(clip)) {
        setThreshold(-1.0f);
        return;
    }
    flush();
    if (clip.undecided)
        commitStencil(); // a stencil of no draws: it marks nothing and hides everything
    setThreshold(-1.0f);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const int depth = stencilDepth();
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    if (inverted) {
        // Inside the enclosing clips but not marked by this stencil.
        glStencilFunc(GL_EQUAL, depth - 1, 0xFF);
    } else {
        glStencilFunc(GL_EQUAL, depth, 0xFF);
    }
}

void GLRenderer::beginStencilUndo()
{
    flush();
    if (m_clips.empty())
        return;
    if (m_clips.back().scissor) {
        // Nothing was marked: there is nothing to take back.
        m_droppingDraws = true;
        return;
    }
    const int depth = stencilDepth();
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_EQUAL, depth, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
    m_stencilWriting = true;
    float threshold = m_clips.back().threshold;
    setThreshold(threshold < 1 ? threshold : -1.0f);
}

void GLRenderer::endClip()
{
    flush();
    m_droppingDraws = false;
    if (m_clips.empty())
        return;
    const bool scissor = m_clips.back().scissor;
    m_clips.pop_back();
    m_stencilWriting = false;
    setThreshold(-1.0f);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    applyClipState();
    if (scissor)
        applyScissor();
}

void GLRenderer::pushRenderTarget(Texture2D* texture)
{
    if (!m_program || !texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0)
        return;
    flush();
    if (!m_clips.empty() && m_clips.back().undecided)
        commitStencil();
    Target target;
    target.texture = texture;
    target.savedDropping = m_droppingDraws;
    m_droppingDraws = false;
    target.width = texture->getPixelsWide();
    target.height = texture->getPixelsHigh();
    target.savedProjection = m_current;
    target.savedClips = std::move(m_clips);
    target.savedOrbits = std::move(m_orbitStack);
    std::memcpy(target.savedViewport, m_viewport, sizeof m_viewport);
    m_clips.clear();
    m_orbitStack.clear();

    // What the picture holds already is kept: GL rows run from the bottom.
    const std::vector<std::uint8_t>& pixels = texture->getPixels();
    std::size_t row = static_cast<std::size_t>(target.width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(target.height));
    // A file picture whose file has gone starts clear.
    for (int y = 0; y < target.height && pixels.size() == bottomUp.size(); ++y)
        std::memcpy(bottomUp.data() + static_cast<std::size_t>(y) * row,
            pixels.data() + static_cast<std::size_t>(target.height - 1 - y) * row, row);
    glGenTextures(1, &target.colour);
    glBindTexture(GL_TEXTURE_2D, target.colour);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, target.width, target.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenRenderbuffers(1, &target.stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, target.stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, target.width, target.height);
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.colour, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target.stencil);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Some drivers refuse a lone stencil buffer; clipping inside the picture is then lost.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        glDeleteRenderbuffers(1, &target.stencil);
        target.stencil = 0;
    }
    m_batchTexture = ~0u;
    // A picture may be drawn outside any frame (while a scene is being built).
    glUseProgram(m_program);
    glUniform1i(glGetUniformLocation(m_program, "uTexture"), 0);
    setThreshold(-1.0f);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_BLEND);
    m_batchBlend = BlendMode::Opaque;
    setBlend(BlendMode::Alpha);
    glViewport(0, 0, target.width, target.height);
    m_viewport[0] = 0;
    m_viewport[1] = 0;
    m_viewport[2] = target.width;
    m_viewport[3] = target.height;
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glDisable(GL_STENCIL_TEST);
    setMatrix(matrix4::ortho(0, static_cast<float>(target.width), 0, static_cast<float>(target.height)));
    m_targets.push_back(std::move(target));
    applyScissor();
}

void GLRenderer::popRenderTarget()
{
    if (m_targets.empty())
        return;
    flush();
    Target target = std::move(m_targets.back());
    m_targets.pop_back();
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(target.width) * static_cast<std::size_t>(target.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, target.width, target.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    std::size_t row = static_cast<std::size_t>(target.width) * 4;
    for (int y = 0; y < target.height; ++y)
        std::memcpy(topDown.data() + static_cast<std::size_t>(y) * row,
            bottomUp.data() + static_cast<std::size_t>(target.height - 1 - y) * row, row);
    target.texture->setPixels(std::move(topDown));

    GLuint framebuffer = !m_targets.empty() ? m_targets.back().framebuffer : m_keeping ? m_keptFramebuffer : 0;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glDeleteFramebuffers(1, &target.framebuffer);
    glDeleteTextures(1, &target.colour);
    if (target.stencil)
        glDeleteRenderbuffers(1, &target.stencil);
    m_batchTexture = ~0u;
    std::memcpy(m_viewport, target.savedViewport, sizeof m_viewport);
    glViewport(m_viewport[0], m_viewport[1], m_viewport[2], m_viewport[3]);
    m_clips = std::move(target.savedClips);
    m_orbitStack = std::move(target.savedOrbits);
    m_droppingDraws = target.savedDropping;
    applyClipState();
    applyScissor();
    setMatrix(target.savedProjection);
}

void GLRenderer::clearRenderTarget(const Color4F& color)
{
    // Draws queued before the clear belong beneath it, so they go out first. The stencil is
    // emptied together with the colour.
    flush();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GLRenderer::beginOrbit(const AffineTransform& world, const Size& contentSize, const OrbitState& orbit)
{
    flush();
    m_orbitStack.push_back(m_current);
    Vec2 centre = world.apply({ contentSize.width * 0.5f, contentSize.height * 0.5f });
    float height = m_viewport[3] > 0 && !m_targets.empty() ? static_cast<float>(m_viewport[3]) : 0;
    if (height <= 0) {
        // Design height: the projection maps it onto the viewport.
        height = 2.0f / m_projection[5];
    }
    setMatrix(matrix4::multiply(m_current, matrix4::orbitTurn(centre, orbit, height)));
}

void GLRenderer::endOrbit()
{
    // Tilted draws have to go out before the matrix changes back. An end without a matching begin
    // changes nothing else.
    flush();
    if (m_orbitStack.empty())
        return;
    setMatrix(m_orbitStack.back());
    m_orbitStack.pop_back();
}

// Gives the window pixels that a design area touches, as x, y, width and height. Low edges round
// down and high edges up, so partly covered pixels count. At two pixels a unit with the viewport
// at 0, 10.2 to 20.3 becomes 20 to 41, and a margin of 1 makes it 19 to 42. The box may reach
// outside the window.
void GLRenderer::windowPixels(const Rect& area, int margin, int box[4]) const
{
    const float sx = static_cast<float>(m_viewport[2]) / m_design.width;
    const float sy = static_cast<float>(m_viewport[3]) / m_design.height;
    const int x0 = static_cast<int>(std::floor(static_cast<float>(m_viewport[0]) + area.minX() * sx)) - margin;
    const int y0 = static_cast<int>(std::floor(static_cast<float>(m_viewport[1]) + area.minY() * sy)) - margin;
    const int x1 = static_cast<int>(std::ceil(static_cast<float>(m_viewport[0]) + area.maxX() * sx)) + margin;
    const int y1 = static_cast<int>(std::ceil(static_cast<float>(m_viewport[1]) + area.maxY() * sy)) + margin;
    box[0] = x0;
    box[1] = y0;
    // glScissor rejects a negative size, so an inside-out area becomes an empty box.
    box[2] = x1 > x0 ? x1 - x0 : 0;
    box[3] = y1 > y0 ? y1 - y0 : 0;
}

unsigned GLRenderer::makePixelTexture(int width, int height)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // The pixels are undefined until something writes them: the scratch texture is cleared before
    // use and the kept one is copied over whole.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Sampled pixel for pixel where it was drawn.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // ES 2 needs clamping for sizes that are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    m_batchTexture = ~0u;
    return name;
}

// Keeping and showing pictures work straight on the window alone. A target, tilt or clip in force
// would change how the pixels should come out, and endKeptPicture restores nothing but the
// window's own state.
bool GLRenderer::canKeepPicture() const
{
    return m_program && !m_keeping && m_targets.empty() && m_orbitStack.empty() && m_clips.empty() && !m_stencilWriting
        && m_design.width > 0 && m_design.height > 0;
}

bool GLRenderer::beginKeptPicture(RefPtr<KeptPicture>& picture, const Rect& area)
{
    if (!canKeepPicture())
        return false;
    // Within the frame, which a resized window places between bars, away from its corner.
    int pixels[4];
    windowPixels(area, 0, pixels);
    const int x0 = std::max(m_frameBox[0], pixels[0]);
    const int y0 = std::max(m_frameBox[1], pixels[1]);
    const int x1 = std::min(m_frameBox[0] + m_frameBox[2], pixels[0] + pixels[2]);
    const int y1 = std::min(m_frameBox[1] + m_frameBox[3], pixels[1] + pixels[3]);
    if (!(x1 > x0 && y1 > y0))
        return false;
    flush();
    auto* kept = dynamic_cast<Kept*>(picture.get());
    if (!kept) {
        kept = new Kept;
        picture = kept;
        kept->release();
    }
    const int width = x1 - x0;
    const int height = y1 - y0;
    if (kept->name != 0 && (kept->generation != generation() || kept->box[2] != width || kept->box[3] != height)) {
        Texture2D::releaseGLName(kept->name, kept->generation);
        kept->name = 0;
    }
    kept->box[0] = x0;
    kept->box[1] = y0;
    kept->box[2] = width;
    kept->box[3] = height;
    std::memcpy(kept->viewport, m_viewport, sizeof m_viewport);
    std::memcpy(kept->frame, m_frameBox, sizeof m_frameBox);
    kept->surfaceChanges = m_surfaceChanges;
    kept->drawn = false;
    kept->spoilt = false;

    // The picture is drawn into a scratch texture and copied out at the end: a texture GL has
    // drawn into costs the software rasteriser more at every later draw that samples it (about
    // 50 µs a frame here, whatever the area drawn) than a texture it was given pixels for.
    // The scratch texture and the stencil live only while the picture is drawn.
    m_keptScratch = makePixelTexture(width, height);
    glGenRenderbuffers(1, &m_keptStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, m_keptStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
    if (!m_keptFramebuffer)
        glGenFramebuffers(1, &m_keptFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_keptFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_keptScratch, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_keptStencil);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        dropKeptTarget();
        return false;
    }
    // The same projection on a viewport moved by whole pixels: every vertex lands on the
    // picture's pixels exactly as it would on the window's.
    m_viewport[0] -= x0;
    m_viewport[1] -= y0;
    glViewport(m_viewport[0], m_viewport[1], m_viewport[2], m_viewport[3]);
    // A frame drawing part of the window still keeps the whole picture.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(0, 0, 0, 0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    m_keeping = kept;
    m_keptDraws = 0;
    return true;
}

void GLRenderer::dropKeptTarget()
{
    // Detaching acts on the bound framebuffer, so this runs while the kept one is still bound. The
    // framebuffer object itself stays for the next picture; its attachments go.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteTextures(1, &m_keptScratch);
    glDeleteRenderbuffers(1, &m_keptStencil);
    m_keptScratch = 0;
    m_keptStencil = 0;
    m_batchTexture = ~0u;
}

void GLRenderer::endKeptPicture()
{
    if (!m_keeping)
        return;
    flush();
    Kept* kept = m_keeping;
    m_keeping = nullptr;
    kept->drawn = m_keptDraws > 0;
    if (!kept->drawn) {
        // Nothing to show: the picture keeps no pixels.
        Texture2D::releaseGLName(kept->name, kept->generation);
        kept->name = 0;
    } else {
        if (kept->name == 0) {
            kept->name = makePixelTexture(kept->box[2], kept->box[3]);
            kept->generation = generation();
        } else {
            glBindTexture(GL_TEXTURE_2D, kept->name);
            m_batchTexture = ~0u;
        }
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, kept->box[2], kept->box[3]);
    }
    dropKeptTarget();
    std::memcpy(m_viewport, m_windowViewport, sizeof m_viewport);
    glViewport(m_viewport[0], m_viewport[1], m_viewport[2], m_viewport[3]);
    applyScissor();
}

bool GLRenderer::showKeptPicture(const KeptPicture& picture)
{
    const auto* kept = dynamic_cast<const Kept*>(&picture);
    if (!kept || !canKeepPicture() || kept->spoilt || kept->surfaceChanges != m_surfaceChanges
        || std::memcmp(kept->frame, m_frameBox, sizeof m_frameBox) != 0
        || std::memcmp(kept->viewport, m_viewport, sizeof m_viewport) != 0)
        return false;
    if (!kept->drawn)
        return true;
    if (kept->generation != generation())
        return false;
    // The box's corners in design units, through the viewport it was drawn for.
    const float sx = m_design.width / static_cast<float>(m_viewport[2]);
    const float sy = m_design.height / static_cast<float>(m_viewport[3]);
    const float left = static_cast<float>(kept->box[0] - m_viewport[0]) * sx;
    const float right = static_cast<float>(kept->box[0] + kept->box[2] - m_viewport[0]) * sx;
    const float bottom = static_cast<float>(kept->box[1] - m_viewport[1]) * sy;
    const float top = static_cast<float>(kept->box[1] + kept->box[3] - m_viewport[1]) * sy;
    auto vertex = [](float x, float y, float u, float v) { return Vertex { x, y, u, v, 255, 255, 255, 255 }; };
    const Vertex vertices[6] = { vertex(left, bottom, 0, 0), vertex(right, bottom, 1, 0), vertex(left, top, 0, 1),
        vertex(left, top, 0, 1), vertex(right, bottom, 1, 0), vertex(right, top, 1, 1) };
    queue(kept->name, BlendMode::Premultiplied, vertices, 6);
    return true;
}

} // namespace engine
