#include "app/App.h"

#include "app/AppGlobals.h"
#include "app/GLSurface.h"
#include "app/JavaAcceptanceOutlet.h"
#include "app/ScreenSwitch.h"
#include "bridge/JniBridge.h"
#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "store/DatabaseCheck.h"
#include "store/PackagedDatabase.h"
#include "text/Language.h"
#include "text/TextCatalogue.h"
#include "widgets/SceneFileGlobals.h"

bool App::applicationDidFinishLaunching()
{
    // What the screens and toastOn reach the rest of the app through, before anything can ask.
    app::ScreenSwitch::install();
    app::JavaAcceptanceOutlet::install();

    engine::Director& director = engine::Director::get();
    engine::GLView* view = app::surfaceView();
    director.setOpenGLView(view);
    director.setProjection2D();

    engine::Size device = view->getFrameSize();
    app::computeScreenMetrics(device.width, device.height);
    view->setDesignResolutionSize(desWidth, desHeight, engine::ResolutionPolicy::NoBorder);

    whatCcbMode = -1;
    if (!aniDic)
        aniDic = new engine::Dictionary;
    // The widget kit reads its timeline cache and asset mode through its own accessors.
    setTimelineCache(aniDic);
    setCcbAssetMode(whatCcbMode);

    director.setAnimationInterval(1.0 / 60.0);

    // Before any statement: the packaged empty database goes into place when none exists yet; an
    // existing one has a crash's journal rolled back, and one that cannot be used is set aside.
    const store::DatabaseCheck databaseCheck = store::checkDatabaseAtStart(
        engine::FileUtils::get().writablePath() + "../databases/", store::databaseFileName);
    if (databaseCheck.tellThePerson())
        toastJni(text::catalogue().databaseSetAside[text::getCurrentLang()]);

    // Without a window there is nothing to show a screen on, and nothing to build its pictures in.
    if (!app::ScreenSwitch::get().firstScreenWaitsForWindow())
        app::ScreenSwitch::get().runFirst(getCurrentActivityJni());
    return true;
}

void App::applicationDidEnterBackground()
{
    engine::Director& director = engine::Director::get();
    director.pause();
    director.stopAnimation();
    engine::AudioEngine::get().pauseBackgroundMusic();
    engine::AudioEngine::get().pauseAllEffects();
}

void App::applicationWillEnterForeground()
{
    // Posted while the runner is still paused: the screens act on it once frames run again.
    app::ScreenSwitch::get().postReturnMessage(getCurrentActivityJni());

    engine::Director& director = engine::Director::get();
    director.resume();
    director.startAnimation();
    engine::AudioEngine::get().resumeBackgroundMusic();
    engine::AudioEngine::get().resumeAllEffects();
}
