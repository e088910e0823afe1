#pragma once
// The application object: launch (metrics, database, first screen), background and foreground.

#include "engine/app/Application.h"

class App : public engine::Application {
public:
    App() = default;
    ~App() override = default;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
