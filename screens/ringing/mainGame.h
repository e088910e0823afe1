#pragma once
// The ringing screen: shown while an entry rings; follows the screen messages on "main".

#include "engine/scene/Scene.h"
#include "widgets/LayerCustom.h"

#include <string>
#include <vector>

class mainGame : public LayerCustom {
public:
    static constexpr int sceneTag = 2;
    static constexpr int layerTag = 1;

    // A scene with the tag 2 holding a new ringing screen as its child 1 (autoreleased).
    static engine::Scene* scene();
    static mainGame* create();

    void onEnter() override;
    void onExit() override;

    // A screen message: "notify" opens a fresh ringing screen after 0.1 s (cross-fade of 0.5 s),
    // "title" the main screen after 0.1 s; anything else is ignored.
    void notify(engine::Ref* message);

    // The chosen mascot character (from the Java part).
    void initCharacter(const std::string& name);

    // What the Java part has reported so far, one line per call, until the
    // character picture takes it over.
    const std::vector<std::string>& reports() const { return m_reports; }

private:
    std::vector<std::string> m_reports;
};
