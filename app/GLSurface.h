#pragma once
// The GL surface the app draws on and what happens when the shell reports it created.

#include "engine/app/GLView.h"

#include <functional>

class App;

namespace app {

// The view the app hands to the scene runner at launch: the shell's window when
// it has set one, else a headless view.
engine::GLView* surfaceView();
void setSurfaceView(engine::GLView* view);

// The surface exists with this size in pixels. The first time in the process the
// app is made and launched; afterwards the GL context was lost and made again, and
// what lived in it is restored without launching again. Sizes below 1 are refused.
void surfaceCreated(int width, int height);

// What the drawing side restores after a lost context (GL state, shaders,
// primitives, the runner's GL defaults); textures are reloaded by the app itself.
void setContextRestorer(std::function<void()> restore);

// The one application object, once the surface has been created.
App* application();

} // namespace app
