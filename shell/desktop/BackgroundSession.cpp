#include "BackgroundSession.h"

#include "app/JavaEvents.h"
#include "app/ScreenSwitch.h"
#include "bridge/JniBridge.h"
#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Log.h"
#include "shell/Shell.h"

#include <string>

namespace desktop {

namespace {

constexpr const char* windowClass = "com/brellix/zarvid/desktop/DesktopWindow";
constexpr const char* lifecycleClass = "com/brellix/zarvid/desktop/service/WindowLifecycle";
constexpr jint showRequest = 1; // DesktopWindow.SHOW
constexpr jint runRequest = 2; // DesktopWindow.RUN

bool clearException(JNIEnv* env, const char* what)
{
    if (!env->ExceptionCheck())
        return false;
    engine::logMessage(engine::LogPriority::Error, "zarvid", "%s failed", what);
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

// A static method of the Java part: ()V, ()Z or ()I by the signature; 0 when it cannot be called.
jint callStatic(JNIEnv* env, const char* className, const char* method, const char* signature)
{
    jclass cls = env->FindClass(className);
    if (clearException(env, className) || !cls)
        return 0;
    jmethodID id = env->GetStaticMethodID(cls, method, signature);
    jint result = 0;
    if (!clearException(env, method) && id) {
        std::string sig = signature;
        if (sig.back() == 'Z')
            result = env->CallStaticBooleanMethod(cls, id) ? 1 : 0;
        else if (sig.back() == 'I')
            result = env->CallStaticIntMethod(cls, id);
        else
            env->CallStaticVoidMethod(cls, id);
        if (clearException(env, method))
            result = 0;
    }
    env->DeleteLocalRef(cls);
    return result;
}

void JNICALL nativeBringToFront(JNIEnv*, jclass)
{
    shell::Shell::get().bringToFront();
}

void JNICALL nativeRaise(JNIEnv*, jclass)
{
    shell::Shell::get().raise();
}

// Closing: the background hook, the running screen ends, the window and context go.
void closeWindow(shell::Shell& host)
{
    engine::Director& director = engine::Director::get();
    if (!host.isMinimized())
        if (engine::Application* app = engine::Application::get())
            app->applicationDidEnterBackground();
    if (director.getRunningScene()) {
        director.end();
        director.mainLoop(0); // an ended runner only lets its scene go
    }
    host.hide();
    // An open sound device keeps a thread mixing silence; it opens again on the next sound.
    engine::AudioEngine::get().end();
}

// Opening again: the surface's re-creation (the context listeners), the
// foreground hook, then the first screen as at launch, by the activity state.
void reopenWindow(shell::Shell& host, unsigned opening)
{
    if (engine::Application* app = engine::Application::get())
        app->applicationWillEnterForeground();
    engine::Director& director = engine::Director::get();
    const int activityState = getCurrentActivityJni();
    const bool ringing = app::ScreenSwitch::ringsAtStart(activityState);
    if (!director.getRunningScene())
        app::ScreenSwitch::get().runFirst(activityState);
    if (host.options().headless) {
        // Nobody sees a headless window: keep a picture of what it showed.
        std::string name = std::string(ringing ? "zarvid-ringing-" : "zarvid-shown-") + std::to_string(opening) + ".png";
        std::string error;
        if (auto script = shell::InputScript::parse("frames 60\nscreenshot " + name + "\n", &error))
            host.setScript(*script);
    }
}

} // namespace

bool BackgroundSession::registerNatives(JNIEnv* env)
{
    jclass cls = env->FindClass(windowClass);
    if (clearException(env, windowClass) || !cls)
        return false;
    JNINativeMethod methods[] = {
        { const_cast<char*>("nativeBringToFront"), const_cast<char*>("()V"), reinterpret_cast<void*>(&nativeBringToFront) },
        { const_cast<char*>("nativeRaise"), const_cast<char*>("()V"), reinterpret_cast<void*>(&nativeRaise) },
    };
    bool registered = env->RegisterNatives(cls, methods, 2) == JNI_OK;
    registered = !clearException(env, "registering the window's native methods") && registered;
    env->DeleteLocalRef(cls);
    return registered;
}

void BackgroundSession::windowOpened(JNIEnv* env)
{
    callStatic(env, lifecycleClass, "windowOpened", "()V");
}

// Blocks in the Java part until the window is wanted or the process is to end; what the Java part posts
// meanwhile (a later start's calendar import) runs here, as no frame does.
namespace {
jint awaitWindowRequest(JNIEnv* env)
{
    jint request = 0;
    while ((request = callStatic(env, windowClass, "awaitRequest", "()I")) == runRequest)
        app::runJavaEvents();
    return request;
}
}

int BackgroundSession::run(shell::Shell& host, JNIEnv* env, bool startHidden)
{
    // While the window is minimised no frame runs, so the Java part's posts run here.
    host.setIdleHook([] { app::runJavaEvents(); });
    int status = 0;
    // Shown only once it really is: a wish for the window that comes during a
    // hidden start (a ring, a second start) must outlive it.
    bool skipFrames = startHidden;
    for (unsigned opening = 1;; ++opening) {
        if (!skipFrames)
            status = host.run();
        skipFrames = false;
        if (!callStatic(env, lifecycleClass, "windowClosed", "()Z"))
            break;
        closeWindow(host);
        engine::logMessage(engine::LogPriority::Info, "zarvid", "window closed; waiting for the next alarm");
        // Blocks in the Java part until a ring or a later start wants the window, or a quit.
        if (awaitWindowRequest(env) != showRequest)
            break;
        while (!host.show()) {
            // No display (logged by the shell): the ring is told on the desktop instead.
            callStatic(env, lifecycleClass, "windowUnavailable", "()V");
            if (!callStatic(env, lifecycleClass, "windowClosed", "()Z") || awaitWindowRequest(env) != showRequest) {
                host.setIdleHook({});
                return status;
            }
        }
        windowOpened(env);
        reopenWindow(host, opening);
    }
    host.setIdleHook({});
    return status;
}

} // namespace desktop
