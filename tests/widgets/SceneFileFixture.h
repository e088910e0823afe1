#pragma once
// Scene-file wrapper tests: the widget fixture plus scene files written into its scratch
// folder, an empty timeline cache per test and the log lines written.

#include "SceneFileGlobals.h"
#include "WidgetFixture.h"

#include "engine/platform/Log.h"

#include <fstream>
#include <string>
#include <vector>

class SceneFileFixture : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        // The cache lives for the process; each test starts from an empty one.
        timelineCache()->removeAllObjects();
        engine::setLogSink([this](engine::LogPriority, const std::string& tag, const std::string& message) {
            m_log.push_back(tag + ": " + message);
        });
    }
    void TearDown() override
    {
        engine::setLogSink({});
        timelineCache()->removeAllObjects();
        WidgetFixture::TearDown();
    }

    // `name` is the resource name ("ccb/popup.ccbi").
    void writeScene(const std::string& name, const std::string& text)
    {
        std::filesystem::create_directories((m_folder / name).parent_path());
        std::ofstream(m_folder / name, std::ios::binary) << text;
    }

    bool logged(const std::string& part) const
    {
        for (const auto& line : m_log) {
            if (line.find(part) != std::string::npos)
                return true;
        }
        return false;
    }

    std::vector<std::string> m_log;
};

// A pop-up: content (tag 1) grows in over "in" and shrinks away over "bust";
// a badge tagged 2000 turns during "in"; "still" only holds single keyframes;
// "chain" hands over to "still".
inline const char* popupScene = R"({
  "format": "zarvid-scene", "version": 1,
  "timelines": [
    {"name": "in", "duration": 0.5},
    {"name": "bust", "duration": 0.25},
    {"name": "still", "duration": 0.2},
    {"name": "chain", "duration": 0.1, "next": "still"}
  ],
  "root": {"type": "Node", "size": [615, 800], "children": [
    {"type": "Node", "tag": 1, "position": [300, 400], "animations": {
      "in": {
        "scale": [{"time": 0, "value": 0}, {"time": 0.25, "value": 1.2, "easing": "easeOut"}, {"time": 0.5, "value": 1}],
        "opacity": [{"time": 0, "value": 0}, {"time": 0.5, "value": 255}]},
      "bust": {"scale": [{"time": 0, "value": 1}, {"time": 0.25, "value": 0}]},
      "still": {"position": [{"time": 0, "value": [10, 10]}]},
      "chain": {"position": [{"time": 0, "value": [0, 0]}, {"time": 0.1, "value": [50, 0]}]}}},
    {"type": "Layer", "tag": 2},
    {"type": "Node", "tag": 2000, "animations": {
      "in": {"rotation": [{"time": 0, "value": 0}, {"time": 0.5, "value": 90}]}}},
    {"type": "Node", "tag": 3, "rotation": 5, "animations": {
      "still": {"rotation": [{"time": 0, "value": 30}]}}}
  ]}
})";
