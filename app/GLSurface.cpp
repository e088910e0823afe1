#include "app/GLSurface.h"

#include "app/App.h"
#include "engine/app/Director.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/render/TextureCache.h"

namespace app {

namespace {
engine::GLView*& shellView()
{
    static engine::GLView* view = nullptr;
    return view;
}

std::function<void()>& restorer()
{
    static std::function<void()> restore;
    return restore;
}

App*& theApp()
{
    static App* instance = nullptr;
    return instance;
}
} // namespace

engine::GLView* surfaceView()
{
    if (shellView())
        return shellView();
    // Lives as long as the process, like the application object that uses it.
    static engine::GLView* headless = new engine::GLView;
    return headless;
}

void setSurfaceView(engine::GLView* view)
{
    shellView() = view;
}

void setContextRestorer(std::function<void()> restore)
{
    restorer() = std::move(restore);
}

App* application()
{
    return theApp();
}

void surfaceCreated(int width, int height)
{
    if (width < 1 || height < 1)
        return;
    engine::Director& director = engine::Director::get();
    if (!director.getOpenGLView()) {
        surfaceView()->setFrameSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
        // One application object per process, even if a test lets the runner forget its view.
        if (!theApp())
            theApp() = new App;
        theApp()->run();
        return;
    }
    if (restorer())
        restorer()();
    engine::TextureCache::get().reloadAllTextures();
    engine::NotificationCenter::get().postNotification("event_come_to_foreground", nullptr);
}

} // namespace app
