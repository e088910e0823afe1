#pragma once
// The desktop host: an SDL2 window with a GL ES 2.0 context, the frame loop, input, toasts and screenshots.

#include "InputScript.h"
#include "PointerInput.h"
#include "ShellOptions.h"
#include "Toast.h"
#include "WindowLayout.h"

#include "engine/app/GLView.h"
#include "engine/render/GLRenderer.h"
#include "engine/scene/FrameDamage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace shell {

// The GL view over the shell's window: frame size in drawable pixels.
class ShellGLView : public engine::GLView {
public:
    explicit ShellGLView(SDL_Window* window)
        : m_window(window)
    {
    }
    void swapBuffers() override;
    bool isOpenGLReady() const override { return m_window != nullptr; }
    void detach() { m_window = nullptr; }
    void attach(SDL_Window* window) { m_window = window; }

private:
    SDL_Window* m_window;
};

enum class ContextEvent {
    Created, // the first context of the window
    Recreated // a lost context was made again; shaders and textures are back
};

class Shell {
public:
    static Shell& get();
    // Puts the window's class (X11) and app id (Wayland) in the environment, where SDL reads them.
    // The environment is not safe to change while other threads read it (the JVM starting beside
    // the window does): a program with threads calls this before it starts them.
    static void exportWindowClass(const std::string& appId);
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // Opens the window (or the offscreen surface), the GL context and the
    // renderer, gives the runner the renderer and starts its animation.
    // Context listeners hear Created once the renderer works. False with a
    // log line when SDL or GL cannot be had. `hidden`: no window and no
    // context yet, as after hide() (the view has the size the window will
    // have); show() makes both, and the listeners hear Recreated then.
    bool open(const ShellOptions& options, bool hidden = false);
    bool isOpen() const;
    // The frame loop: events, script, one runner frame each animation
    // interval, until the window closes, the runner ends, the frame limit or
    // the end of a headless script. Returns 0, or 1 when not open.
    int run();
    // A script to play instead of the options' file (for the next run()).
    void setScript(InputScript script) { m_script = std::move(script); }
    // One frame of dt seconds drawn now (tests and the loop).
    void frame(float dt);
    // One frame of dt seconds, drawn only when the picture would differ from
    // the last one drawn: the scene changed, an action runs, a toast shows, or
    // the surface or input asked for it. True when it drew.
    bool step(float dt);
    // How long the loop may wait for events before the next step has work: 0
    // when something is to be drawn or runs every frame, infinity when nothing
    // is due.
    double secondsUntilDue() const;
    // From any thread: a loop waiting for events returns at once, and the wake
    // hook runs on the loop's thread before the next frame.
    static void wake();
    void setWakeHook(std::function<void()> hook) { m_wakeHook = std::move(hook); }
    void close();

    // The GL view (give it to the runner; its frame size is the window's).
    ShellGLView* view() const { return m_view.get(); }
    engine::GLRenderer* renderer() { return &m_renderer; }
    const ShellOptions& options() const { return m_options; }

    // Called with the drawable size when the context exists and after a lost context is made again.
    void addContextListener(std::function<void(ContextEvent, int width, int height)> listener);
    void clearContextListeners() { m_listeners.clear(); }
    // Drops the GL context and makes a new one, as a phone does when the app is left.
    void recreateContext();

    void showToast(const std::string& text);
    const Toast& toast() const { return m_toast; }

    // Draws the scene as it stands (time does not move) and writes it as PNG; false when it cannot.
    bool saveScreenshot(const std::string& path);
    // The screenshots written so far (full paths).
    const std::vector<std::string>& screenshots() const { return m_screenshots; }

    // Input as the window delivers it (public so tests can feed events).
    void handleEvent(const SDL_Event& event);
    // A point in window coordinates (SDL's, top left) to design units.
    engine::Vec2 windowToDesign(float x, float y) const;
    // Plays one script command; false for quit.
    bool perform(const ScriptCommand& command);
    bool isMinimized() const { return m_minimized; }
    bool quitRequested() const { return m_quit; }

    // A closed window for an app that keeps running: the window and its GL
    // context go (no frames, no CPU), the view and the runner's state stay.
    // show() makes both again at the last size and tells the context
    // listeners Recreated; false with a log line when no window can be had.
    void hide();
    bool show();
    bool isHidden() const { return m_view && !m_window; }
    // A shown window comes to the front; a minimised one is restored, either
    // way followed by the foreground hook.
    void bringToFront();
    // Raises the window and keeps the screen from blanking while it is open.
    void raise();
    // Runs on every turn of the loop that draws no frame (a minimised window),
    // so that what the Java part posts still runs.
    void setIdleHook(std::function<void()> hook) { m_idleHook = std::move(hook); }

private:
    Shell() = default;
    // SDL's video with its hints and the GL attributes of every context.
    bool startVideo();
    // The first window's size: the options', or one fit for the display.
    PixelSize firstSize() const;
    bool openWindow(PixelSize size);
    bool makeContext();
    void enterBackground();
    void enterForeground();
    void sendBack();
    // The parts of handleEvent, one per kind of event.
    void handleWindowEvent(const SDL_Event& event);
    // A touch screen's finger, one engine touch each, while there is a window to place it in.
    void handleFinger(const SDL_Event& event);
    void handleKey(const SDL_Event& event);
    // A key beside the back key and the edit box's, to the screens' key delegates.
    void sendKey(const SDL_Event& event);
    // run()'s loop in steps; RunState is where the run stands between them.
    struct RunState;
    // The script set for this run, else the options' file; false with a log line when that cannot be read.
    bool takeScript(std::optional<InputScript>& script);
    // On demand: sleeps until input, a wake or the next deadline, then catches the schedules up.
    // Returns how long it meant to wait (0: something is due now).
    double waitForWork(RunState& state, bool drawing);
    void drainEvents();
    // The script's commands up to the next wait, or until one quits.
    void playCommands(RunState& state, float interval);
    // The time since the last frame on screen, after sleeping out the rest of the interval.
    float realFrameTime(RunState& state, float interval, double due);
    void drawOrIdle(float dt, bool onDemand);
    // Draws the scene as it stands into DIR/name (the options' folder), with a log line either way.
    void writeScreenshot(const std::string& name);
    // All of it, or only `area` (design space) over the picture the window keeps.
    void drawScene(const engine::Rect* area = nullptr);
    // Walks the frame through the damage recorder: what changed since the last one noted.
    engine::WorldBox noteFrame();
    // The view's frame: the largest of the first frame's shape in the window, bars around it.
    void fitFrame();
    // After a surface event: the next frame drawn whole, no kept picture shown before it is drawn again.
    void startAfresh();

    ShellOptions m_options;
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    std::unique_ptr<ShellGLView> m_view;
    PixelSize m_frameShape;
    PixelSize m_hiddenSize; // the window's size when it was hidden
    std::function<void()> m_idleHook;
    std::function<void()> m_wakeHook;
    engine::GLRenderer m_renderer;
    std::vector<std::function<void(ContextEvent, int, int)>> m_listeners;
    Toast m_toast;
    std::vector<std::string> m_screenshots;
    std::optional<InputScript> m_script;
    PointerInput m_pointer { [this](float x, float y) { return windowToDesign(x, y); } };
    bool m_minimized = false;
    bool m_quit = false;
    unsigned m_frames = 0;
    // Drawing on demand: what the last drawn frame showed, and whether the
    // surface or input wants the next one drawn whatever the scene says.
    std::uint64_t m_drawnRevision = 0;
    bool m_mustDraw = true;
    // The time the frames and steps have let pass: when a script's keys are pressed.
    double m_steppedSeconds = 0;
    bool m_toastDrawn = false;
    // A window that keeps its picture between frames redraws only what changed; the
    // next frame after a surface event is drawn whole.
    bool m_keepsPicture = false;
    bool m_wholeFrame = true;
    engine::FrameDamage m_damage;
};

// The toast overlay of the shell that is open (logged when none is).
void showToast(const std::string& text);

} // namespace shell
