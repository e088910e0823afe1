#pragma once
// A named timeline of a scene file: its number, length and the timeline that follows it.

#include <string>

namespace engine {

struct Timeline {
    int id = 0;
    std::string name;
    float duration = 0; // seconds
    int chainedId = -1; // the timeline run when this one completes; -1 for none
};

} // namespace engine
