#pragma once
// A small scene that shows what the drawing side can do, for the demo program and the shell tests.

#include "engine/scene/Scene.h"

namespace shell {

// Colour layer, tinted sprites, Korean, Japanese and Latin labels, a clipped
// picture, a draw node, a turning card, a button that shows a toast and an edit box.
engine::Scene* createDemoScene();

} // namespace shell
