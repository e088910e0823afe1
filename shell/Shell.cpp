#include "Shell.h"
#include "KeyTranslation.h"
#include "TextDump.h"
#include "WindowLayout.h"

#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRevision.h"
#include "engine/ui/EditBox.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace shell {

using namespace engine;

namespace {
// The event that ends a wait for events; registered when the first window opens.
std::atomic<Uint32> wakeEventType { 0 };
// One wake event in the queue is enough, however many posts come before it is seen.
std::atomic<bool> wakeQueued { false };
// The longest the loop waits without a deadline: a safety net should a wake be missed.
constexpr double longestNap = 1.0;

// Asks the window's surface to keep its picture across a swap, which EGL leaves to the
// driver; true only when the surface says it now does. ZARVID_WHOLE_FRAMES set draws every
// frame whole (to compare, or for a driver that claims to keep the picture and does not).
bool keepPictureBetweenFrames()
{
    EGLDisplay display = eglGetCurrentDisplay();
    EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE)
        return false;
    if (std::getenv("ZARVID_WHOLE_FRAMES"))
        return false;
    eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED);
    EGLint behaviour = 0;
    return eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) == EGL_TRUE && behaviour == EGL_BUFFER_PRESERVED;
}
}

void ShellGLView::swapBuffers()
{
    if (m_window)
        SDL_GL_SwapWindow(m_window);
}

Shell& Shell::get()
{
    static Shell instance;
    return instance;
}

bool Shell::isOpen() const
{
    return m_window != nullptr;
}

bool Shell::open(const ShellOptions& options, bool hidden)
{
    if (m_window || isHidden())
        return true;
    m_options = options;
    m_quit = false;
    m_frames = 0;
    if (!startVideo())
        return false;
    const PixelSize size = firstSize();
    if (hidden) {
        // As after hide(): the view has the size the window will have, and show() makes both.
        m_view = std::make_unique<ShellGLView>(nullptr);
        m_hiddenSize = size;
        m_frameShape = size;
        m_view->setFrameSize(Size(static_cast<float>(size.width), static_cast<float>(size.height)));
    } else if (!openWindow(size)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
        return false;
    }
    // Text input runs only while an edit box has the focus.
    SDL_StopTextInput();
    EditBox::setKeyboardHandler([](EditBox*, bool open) {
        if (open)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    });
    if (wakeEventType.load() == 0) {
        Uint32 type = SDL_RegisterEvents(1);
        if (type != static_cast<Uint32>(-1))
            wakeEventType = type;
    }
    startAfresh();
    Director& director = Director::get();
    director.setRenderer(&m_renderer);
    director.startAnimation();
    if (hidden) {
        logMessage(LogPriority::Info, "shell", "no window until it is shown (%dx%d)", size.width, size.height);
        return true;
    }
    for (auto& listener : m_listeners)
        listener(ContextEvent::Created, m_frameShape.width, m_frameShape.height);
    logMessage(LogPriority::Info, "shell", "%s %dx%d, GL: %s", options.headless ? "headless" : "window", m_frameShape.width,
        m_frameShape.height, reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

void Shell::exportWindowClass(const std::string& appId)
{
    // Launchers match the window to its desktop entry by this name (X11 class, Wayland app id).
    // SDL's X11 and Wayland drivers read it from the environment only; one the person set is kept
    // (and then nothing is written: a second call changes nothing).
    if (appId.empty())
        return;
    setenv("SDL_VIDEO_X11_WMCLASS", appId.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", appId.c_str(), 0);
}

bool Shell::startVideo()
{
    const ShellOptions& options = m_options;
    if (options.headless) {
        // An explicit driver (a test's "offscreen", a virtual display) is kept.
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        if (!driver || !*driver)
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    exportWindowClass(options.appId);
    // A kiosk or a phone's compositor asks the window to draw its own frame; SDL then gives the
    // window to libdecor, which without a plugin never maps it again, and nothing reaches the
    // screen. Phone-shaped windows go without a frame; SDL_VIDEO_WAYLAND_ALLOW_LIBDECOR=1 brings it.
    SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, options.title.c_str());
    // Mesa gives GL ES through EGL only when under X.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        logMessage(LogPriority::Error, "shell", "no video: %s", SDL_GetError());
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    return true;
}

PixelSize Shell::firstSize() const
{
    const ShellOptions& options = m_options;
    PixelSize size { options.width, options.height };
    if (options.headless || options.sizeGiven)
        return size;
    // The design's size in pixels is tiny on a dense display and taller than a
    // small one. The desktop's own scale wins over the monitor's measured density.
    float dotsPerInch = WindowLayout::densityOfScale(std::getenv("GDK_SCALE"));
    if (dotsPerInch == 0 && SDL_GetDisplayDPI(0, &dotsPerInch, nullptr, nullptr) != 0)
        dotsPerInch = 0;
    SDL_Rect usable {};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        usable = {};
    return WindowLayout::initialSize(size, dotsPerInch, { usable.w, usable.h });
}

bool Shell::openWindow(PixelSize size)
{
    m_window = SDL_CreateWindow(m_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        logMessage(LogPriority::Error, "shell", "cannot open a window: %s", SDL_GetError());
        return false;
    }
    if (!makeContext()) {
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
        return false;
    }
    if (!m_options.iconFile.empty()) {
        if (SDL_Surface* icon = IMG_Load(m_options.iconFile.c_str())) {
            SDL_SetWindowIcon(m_window, icon);
            SDL_FreeSurface(icon);
        } else {
            logMessage(LogPriority::Warn, "shell", "no window icon: %s", IMG_GetError());
        }
    }
    m_view = std::make_unique<ShellGLView>(m_window);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    // The app lays itself out once for the frame it starts with; a resized
    // window keeps that frame's proportions.
    m_frameShape = { w, h };
    fitFrame();
    return true;
}

bool Shell::makeContext()
{
    SDL_GLContext context = SDL_GL_CreateContext(m_window);
    if (!context) {
        logMessage(LogPriority::Error, "shell", "no GL ES 2.0 context: %s", SDL_GetError());
        return false;
    }
    m_context = context;
    SDL_GL_MakeCurrent(m_window, context);
    if (!m_options.headless)
        SDL_GL_SetSwapInterval(1);
    m_keepsPicture = !m_options.headless && keepPictureBetweenFrames();
    m_damage.forget();
    m_wholeFrame = true;
    if (!m_renderer.init()) {
        SDL_GL_DeleteContext(context);
        m_context = nullptr;
        return false;
    }
    return true;
}

void Shell::recreateContext()
{
    if (!m_window)
        return;
    m_renderer.contextLost();
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    m_context = nullptr;
    if (!makeContext()) {
        logMessage(LogPriority::Error, "shell", "the GL context could not be made again");
        m_quit = true;
        return;
    }
    startAfresh();
    int w = static_cast<int>(m_view->getFrameSize().width);
    int h = static_cast<int>(m_view->getFrameSize().height);
    for (auto& listener : m_listeners)
        listener(ContextEvent::Recreated, w, h);
}

void Shell::addContextListener(std::function<void(ContextEvent, int, int)> listener)
{
    if (listener)
        m_listeners.push_back(std::move(listener));
}

void Shell::close()
{
    if (!m_window)
        return;
    EditBox::setKeyboardHandler({});
    if (Director::get().getRenderer() == &m_renderer)
        Director::get().setRenderer(nullptr);
    if (Director::get().getOpenGLView() == m_view.get())
        Director::get().setOpenGLView(nullptr);
    m_toast.clear();
    m_renderer.shutdown();
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    m_context = nullptr;
    m_view->detach();
    m_view.reset();
    SDL_DestroyWindow(m_window);
    m_window = nullptr;
    // SDL's video stays up for the life of the process: quitting it unloads the
    // GL driver, whose own bookkeeping then looks like leaks, and the next open
    // would load it all again.
    m_pointer.forget();
    m_minimized = false;
}

void Shell::drawScene(const Rect* area)
{
    m_renderer.beginFrame(*m_view, { 0, 0, 0, 1 }, area);
    if (Scene* scene = Director::get().getRunningScene())
        scene->visit(m_renderer, AffineTransform::identity(), 1.0f);
    m_toast.draw(m_renderer);
    m_renderer.endFrame();
}

WorldBox Shell::noteFrame()
{
    m_damage.beginFrame();
    if (Scene* scene = Director::get().getRunningScene())
        scene->visit(m_damage, AffineTransform::identity(), 1.0f);
    m_toast.draw(m_damage);
    return m_damage.endFrame();
}

void Shell::frame(float dt)
{
    if (!m_window)
        return;
    Director& director = Director::get();
    // The runner draws the scene inside its frame; the toast goes over it.
    m_renderer.beginFrame(*m_view);
    director.mainLoop(dt);
    m_steppedSeconds += dt;
    m_toast.update(dt);
    m_toast.draw(m_renderer);
    m_renderer.endFrame();
    m_view->swapBuffers();
    ++m_frames;
    m_drawnRevision = SceneRevision::current();
    m_mustDraw = false;
    m_toastDrawn = m_toast.isShowing();
}

bool Shell::step(float dt)
{
    if (!m_window)
        return false;
    Director& director = Director::get();
    // An action may move what no setter reports (an orbit's turn); its frames are drawn.
    bool animated = !director.isPaused() && director.getActionManager().hasRunningActions();
    director.mainLoop(dt, false);
    m_steppedSeconds += dt;
    m_toast.update(dt);
    ++m_frames;
    bool changed = m_mustDraw || animated || SceneRevision::current() != m_drawnRevision;
    // The frame after a toast ends is drawn too, without it.
    if (!changed && !m_toast.isShowing() && !m_toastDrawn)
        return false;
    // A countdown's tick changes a few digits: a window that keeps its picture gets only
    // their area drawn again, and a frame that shows what the last one did is not drawn.
    std::optional<Rect> area;
    bool same = false;
    if (m_keepsPicture) {
        WorldBox damage = noteFrame();
        if (!m_wholeFrame) {
            same = damage.isEmpty();
            if (!same && !damage.isEndless())
                area = Rect(damage.minX, damage.minY, damage.maxX - damage.minX, damage.maxY - damage.minY);
        }
    }
    if (!same) {
        drawScene(area ? &*area : nullptr);
        m_view->swapBuffers();
    }
    AutoreleasePool::current().drain();
    m_drawnRevision = SceneRevision::current();
    m_mustDraw = false;
    m_wholeFrame = false;
    m_toastDrawn = m_toast.isShowing();
    return !same;
}

double Shell::secondsUntilDue() const
{
    if (m_mustDraw || m_toast.isShowing() || m_toastDrawn || SceneRevision::current() != m_drawnRevision)
        return 0;
    return Director::get().secondsUntilDue();
}

void Shell::wake()
{
    Uint32 type = wakeEventType.load();
    if (type == 0 || wakeQueued.exchange(true))
        return;
    SDL_Event event {};
    event.type = type;
    if (SDL_PushEvent(&event) != 1)
        wakeQueued = false;
}

bool Shell::saveScreenshot(const std::string& path)
{
    if (!m_window)
        return false;
    drawScene();
    int w = static_cast<int>(m_view->getFrameSize().width);
    int h = static_cast<int>(m_view->getFrameSize().height);
    std::vector<std::uint8_t> pixels = m_renderer.readPixels(w, h, static_cast<int>(m_view->getFrameOrigin().x),
        static_cast<int>(m_view->getFrameOrigin().y));
    RefPtr<Texture2D> picture = Texture2D::createWithRGBA(std::move(pixels), w, h);
    std::error_code error;
    std::filesystem::path target(path);
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), error);
    if (!picture || !picture->saveToPNG(path))
        return false;
    m_screenshots.push_back(std::filesystem::absolute(target).string());
    return true;
}

void Shell::showToast(const std::string& text)
{
    Director& director = Director::get();
    Size visible = director.getVisibleSize();
    Vec2 origin = director.getVisibleOrigin();
    if (visible.width <= 0 && m_view)
        visible = m_view->getFrameSize();
    m_toast.show(text, visible, origin);
}

void showToast(const std::string& text)
{
    if (Shell::get().isOpen())
        Shell::get().showToast(text);
    else
        logMessage(LogPriority::Info, "shell", "toast: %s", text.c_str());
}

Vec2 Shell::windowToDesign(float x, float y) const
{
    if (!m_view)
        return { x, y };
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(m_window, &ww, &wh);
    SDL_GL_GetDrawableSize(m_window, &dw, &dh);
    float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1;
    float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1;
    // From the drawable's top left to the frame's, past the bars.
    float barTop = static_cast<float>(dh) - m_view->getFrameOrigin().y - m_view->getFrameSize().height;
    Vec2 pixel(x * sx - m_view->getFrameOrigin().x, y * sy - barTop);
    if (m_view->getDesignResolutionSize().width <= 0)
        return { pixel.x, m_view->getFrameSize().height - pixel.y };
    return m_view->frameToDesign(pixel);
}

void Shell::fitFrame()
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    PixelRect frame = WindowLayout::letterbox(m_frameShape, { w, h });
    if (!m_view || frame.width <= 0 || frame.height <= 0)
        return;
    m_view->setFrameSize(Size(static_cast<float>(frame.width), static_cast<float>(frame.height)));
    m_view->setFrameOrigin(Vec2(static_cast<float>(frame.x), static_cast<float>(frame.y)));
}

void Shell::startAfresh()
{
    // Neither the window's last picture nor the pictures kept of parts of it (a list's) can be
    // trusted after a surface event: the next frame is drawn whole, and each part kept anew.
    m_mustDraw = true;
    m_wholeFrame = true;
    m_renderer.surfaceChanged();
}

void Shell::sendBack()
{
    Director::get().getKeyDispatcher().dispatchBack();
}

void Shell::enterBackground()
{
    if (m_minimized)
        return;
    m_minimized = true;
    m_pointer.cancelAll();
    if (Application* app = Application::get())
        app->applicationDidEnterBackground();
}

void Shell::enterForeground()
{
    if (!m_minimized)
        return;
    m_minimized = false;
    if (Application* app = Application::get())
        app->applicationWillEnterForeground();
}

void Shell::handleEvent(const SDL_Event& event)
{
    if (event.type == wakeEventType.load() && event.type != 0) {
        wakeQueued = false;
        return;
    }
    // What input changes is drawn even where no setter of the scene reports it.
    if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP || event.type == SDL_MOUSEWHEEL
        || event.type == SDL_KEYDOWN || event.type == SDL_TEXTINPUT || (event.type == SDL_MOUSEMOTION && m_pointer.mouseDown())
        || event.type == SDL_FINGERDOWN || event.type == SDL_FINGERUP || event.type == SDL_FINGERMOTION)
        m_mustDraw = true;
    switch (event.type) {
    case SDL_QUIT:
        m_quit = true;
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONUP:
        m_pointer.mouse(event, m_minimized);
        break;
    case SDL_MOUSEWHEEL:
        if (!m_minimized)
            m_pointer.wheel(event);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        handleFinger(event);
        break;
    case SDL_KEYDOWN:
        handleKey(event);
        break;
    case SDL_TEXTINPUT:
        if (EditBox* box = EditBox::focused())
            box->insertText(event.text.text);
        break;
    default:
        break;
    }
}

void Shell::handleWindowEvent(const SDL_Event& event)
{
    switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        enterBackground();
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
        // The window system may have thrown away what was on the surface.
        startAfresh();
        enterForeground();
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        startAfresh();
        fitFrame();
        break;
    case SDL_WINDOWEVENT_CLOSE:
        m_quit = true;
        break;
    default:
        break;
    }
}

void Shell::handleFinger(const SDL_Event& event)
{
    if (!m_window)
        return; // a hidden window's last events
    int ww = 0, wh = 0;
    SDL_GetWindowSize(m_window, &ww, &wh);
    m_pointer.finger(event, { ww, wh }, m_minimized);
}

void Shell::handleKey(const SDL_Event& event)
{
    EditBox* box = EditBox::focused();
    switch (event.key.keysym.sym) {
    case SDLK_ESCAPE:
        if (box)
            box->detachWithIME();
        sendBack();
        break;
    case SDLK_AC_BACK:
        sendBack();
        break;
    case SDLK_BACKSPACE:
        if (box)
            box->deleteBackward();
        else
            sendBack();
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        if (box)
            box->returnPressed();
        else
            sendKey(event);
        break;
    default:
        sendKey(event);
        break;
    }
}

void Shell::sendKey(const SDL_Event& event)
{
    if (m_minimized)
        return;
    std::optional<engine::KeyPress> press = keyPressFor(event.key.keysym, event.key.repeat != 0);
    if (!press)
        return;
    // A script's keys come at the run's own time, which its waits and frames make.
    press->seconds = event.key.timestamp != 0 ? event.key.timestamp / 1000.0 : m_steppedSeconds;
    // Typed text belongs to a focused edit box (it arrives as text input); Tab leaves the box for the
    // screen's next field.
    if (EditBox* box = EditBox::focused()) {
        if (press->key != engine::Key::Tab && press->key != engine::Key::Up && press->key != engine::Key::Down)
            return;
        if (press->key == engine::Key::Tab)
            box->detachWithIME();
    }
    logMessage(LogPriority::Verbose, "shell", "key %s", SDL_GetKeyName(event.key.keysym.sym));
    Director::get().getKeyDispatcher().dispatchKey(*press);
}

void Shell::writeScreenshot(const std::string& name)
{
    std::string path = (std::filesystem::path(m_options.screenshotDir) / name).string();
    if (saveScreenshot(path))
        logMessage(LogPriority::Info, "shell", "screenshot %s", std::filesystem::absolute(path).c_str());
    else
        logMessage(LogPriority::Error, "shell", "cannot write screenshot %s", path.c_str());
}

bool Shell::perform(const ScriptCommand& command)
{
    TouchDispatcher& touches = Director::get().getTouchDispatcher();
    switch (command.kind) {
    case ScriptCommand::Kind::Down:
        touches.touchDown(0, command.point);
        break;
    case ScriptCommand::Kind::Move:
        touches.touchMove(0, command.point);
        break;
    case ScriptCommand::Kind::Up:
        touches.touchUp(0, command.point);
        break;
    case ScriptCommand::Kind::Tap:
        touches.touchDown(0, command.point);
        touches.touchUp(0, command.point);
        break;
    case ScriptCommand::Kind::Back:
        sendBack();
        break;
    case ScriptCommand::Kind::Text:
        if (EditBox* box = EditBox::focused())
            box->insertText(command.text);
        else
            logMessage(LogPriority::Warn, "shell", "script line %d: no edit box has the focus", command.line);
        break;
    case ScriptCommand::Kind::Key: {
        SDL_Event key {};
        key.type = SDL_KEYDOWN;
        // The parse has refused names that give no key.
        key.key.keysym = keysymNamed(command.text).value_or(SDL_Keysym {});
        handleEvent(key);
        break;
    }
    case ScriptCommand::Kind::Minimize:
        enterBackground();
        break;
    case ScriptCommand::Kind::Restore:
        enterForeground();
        break;
    case ScriptCommand::Kind::Screenshot:
        writeScreenshot(command.text);
        break;
    case ScriptCommand::Kind::DumpTexts: {
        std::string path = (std::filesystem::path(m_options.screenshotDir) / command.text).string();
        if (TextDump::write(Director::get().getRunningScene(), path))
            logMessage(LogPriority::Info, "shell", "texts %s", std::filesystem::absolute(path).c_str());
        else
            logMessage(LogPriority::Error, "shell", "cannot write texts %s", path.c_str());
        break;
    }
    case ScriptCommand::Kind::Toast:
        showToast(command.text);
        break;
    case ScriptCommand::Kind::LoseContext:
        recreateContext();
        break;
    case ScriptCommand::Kind::Quit:
        return false;
    case ScriptCommand::Kind::Wait:
    case ScriptCommand::Kind::Frames:
        break;
    }
    return true;
}

// Where a run stands: its script, the next command, and the clock of the frames on screen.
struct Shell::RunState {
    using Clock = std::chrono::steady_clock;
    std::optional<InputScript> script;
    std::size_t next = 0;
    unsigned holdFrames = 0; // frames to run before the next command
    Clock::time_point last;
    bool first = true;

    bool scripted() const { return script && (next < script->commands().size() || holdFrames > 0); }
    bool scriptDone() const { return script && next >= script->commands().size() && holdFrames == 0; }
};

int Shell::run()
{
    if (!m_window)
        return 1;
    RunState state;
    if (!takeScript(state.script))
        return 1;
    state.last = RunState::Clock::now();
    Director& director = Director::get();
    while (!m_quit && !director.isEnded()) {
        // A window on screen draws only what changed and otherwise sleeps until
        // the next input, post or scheduled callback: an alarm clock sits idle
        // for hours, and a frame every 16 ms would keep a core and the display
        // server busy redrawing the same picture. Headless runs and scripts
        // keep their fixed steps, so that they replay frame for frame.
        bool onDemand = !m_options.headless && !state.scripted();
        double due = 0;
        if (onDemand && !state.first)
            due = waitForWork(state, director.isAnimating() && !m_minimized);
        drainEvents();
        if (m_quit)
            break;
        float interval = static_cast<float>(director.getAnimationInterval() > 0 ? director.getAnimationInterval() : 1.0 / 60);
        playCommands(state, interval);
        if (m_quit)
            break;
        if (state.scriptDone() && m_options.headless && m_options.frameLimit == 0)
            break;

        float dt = m_options.headless ? interval : realFrameTime(state, interval, due);
        state.first = false;
        drawOrIdle(dt, onDemand);
        if (state.holdFrames > 0)
            --state.holdFrames;
        if (m_options.frameLimit > 0 && m_frames >= m_options.frameLimit)
            break;
        if (!director.isAnimating() && m_options.headless && !state.script)
            break; // nothing will ever draw or end
    }
    // Nobody saw a headless run: asked where its pictures go, it leaves its last frame there,
    // however it ended (a frame limit, a script played out, a quit).
    if (m_options.headless && m_options.screenshotsGiven && m_window)
        writeScreenshot("last.png");
    AudioEngine::get().stopAllEffects();
    AudioEngine::get().stopBackgroundMusic();
    return 0;
}

bool Shell::takeScript(std::optional<InputScript>& script)
{
    script.swap(m_script);
    if (script || m_options.scriptFile.empty())
        return true;
    std::string error;
    script = InputScript::load(m_options.scriptFile, &error);
    if (!script) {
        logMessage(LogPriority::Error, "shell", "script %s: %s", m_options.scriptFile.c_str(), error.c_str());
        return false;
    }
    return true;
}

double Shell::waitForWork(RunState& state, bool drawing)
{
    double due = std::min(drawing ? secondsUntilDue() : longestNap, longestNap);
    if (due > 0) {
        SDL_Event event;
        int waitMs = static_cast<int>(std::ceil(due * 1000));
        bool woken = SDL_WaitEventTimeout(&event, waitMs) == 1;
        auto now = RunState::Clock::now();
        float slept = std::chrono::duration<float>(now - state.last).count();
        state.last = now;
        // The schedules catch up on the time slept before input can start an
        // animation, so that its first frame does not jump by that time.
        if (drawing) {
            if (m_wakeHook)
                m_wakeHook();
            step(slept);
        }
        if (woken)
            handleEvent(event);
    }
    return due;
}

void Shell::drainEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handleEvent(event);
    // The queue is empty: should a wake have been dropped unseen, the next post sends another.
    wakeQueued = false;
}

void Shell::playCommands(RunState& state, float interval)
{
    // Commands run between frames; a wait holds them back for its frames.
    while (state.script && state.holdFrames == 0 && state.next < state.script->commands().size()) {
        const ScriptCommand& command = state.script->commands()[state.next++];
        if (command.kind == ScriptCommand::Kind::Wait)
            state.holdFrames = static_cast<unsigned>(std::lround(command.seconds / interval));
        else if (command.kind == ScriptCommand::Kind::Frames)
            state.holdFrames = command.frames;
        else if (!perform(command))
            m_quit = true;
        if (m_quit)
            break;
    }
}

float Shell::realFrameTime(RunState& state, float interval, double due)
{
    using Clock = RunState::Clock;
    // Real time on screen, clamped so a stall does not jump the animations;
    // the very first frame is drawn at once.
    auto now = Clock::now();
    auto target = state.last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
    if (!state.first && due == 0 && now < target)
        std::this_thread::sleep_until(target);
    now = Clock::now();
    float dt = std::min(std::chrono::duration<float>(now - state.last).count(), 0.25f);
    state.last = now;
    return dt;
}

void Shell::drawOrIdle(float dt, bool onDemand)
{
    if (Director::get().isAnimating() && !m_minimized) {
        if (m_wakeHook)
            m_wakeHook();
        if (m_options.headless)
            frame(dt);
        else
            step(dt);
    } else {
        if (m_idleHook)
            m_idleHook();
        if (!m_options.headless && !onDemand)
            SDL_Delay(10);
    }
}

void Shell::hide()
{
    if (!m_window)
        return;
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    m_hiddenSize = { w, h };
    m_pointer.cancelAll();
    m_toast.clear();
    m_renderer.contextLost();
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    m_context = nullptr;
    m_view->detach();
    SDL_DestroyWindow(m_window);
    m_window = nullptr;
    SDL_EnableScreenSaver();
    // The dead window's last events (hidden, focus lost) would reach the next one as its own.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
}

bool Shell::show()
{
    if (m_window || !m_view)
        return m_window != nullptr;
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    int width = m_hiddenSize.width > 0 ? m_hiddenSize.width : m_options.width;
    int height = m_hiddenSize.height > 0 ? m_hiddenSize.height : m_options.height;
    m_window = SDL_CreateWindow(m_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        logMessage(LogPriority::Error, "shell", "cannot open the window again: %s", SDL_GetError());
        return false;
    }
    if (!m_options.iconFile.empty()) {
        if (SDL_Surface* icon = IMG_Load(m_options.iconFile.c_str())) {
            SDL_SetWindowIcon(m_window, icon);
            SDL_FreeSurface(icon);
        }
    }
    if (!makeContext()) {
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
        return false;
    }
    m_view->attach(m_window);
    fitFrame();
    SDL_StopTextInput();
    m_quit = false;
    m_minimized = false;
    startAfresh();
    int w = static_cast<int>(m_view->getFrameSize().width);
    int h = static_cast<int>(m_view->getFrameSize().height);
    for (auto& listener : m_listeners)
        listener(ContextEvent::Recreated, w, h);
    return true;
}

void Shell::bringToFront()
{
    if (!m_window)
        return;
    SDL_ShowWindow(m_window);
    SDL_RestoreWindow(m_window);
    SDL_RaiseWindow(m_window);
    if (m_minimized)
        enterForeground();
    else if (Application* app = Application::get())
        app->applicationWillEnterForeground();
}

void Shell::raise()
{
    if (!m_window)
        return;
    SDL_RaiseWindow(m_window);
    SDL_DisableScreenSaver();
}

} // namespace shell
