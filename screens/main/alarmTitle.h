#pragma once
// The main screen: the alarm list and its editor; follows the screen messages on "main".

#include "engine/scene/Scene.h"
#include "widgets/LayerCustom.h"

#include <string>
#include <vector>

class alarmTitle : public LayerCustom {
public:
    static constexpr int sceneTag = 1;
    static constexpr int layerTag = 1;

    // A scene with the tag 1 holding a new main screen as its child 1 (autoreleased).
    static engine::Scene* scene();
    static alarmTitle* create();

    void onEnter() override;
    void onExit() override;

    // A screen message: "notify" opens a fresh ringing screen after 0.1 s; anything else is ignored.
    void notify(engine::Ref* message);

    // Reports from the Java part (through its entry points).
    void musicComplete(const std::string& path, const std::string& name);
    void listAdd(const std::string& name, const std::string& file, int listNumber);
    void initCharacter(const std::string& name);

    // What the Java part has reported so far, one line per call, until the
    // editor and the character picture take these reports over.
    const std::vector<std::string>& reports() const { return m_reports; }

private:
    std::vector<std::string> m_reports;
};
