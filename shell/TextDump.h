#pragma once
// The texts a scene shows, one visible label a line, for journeys that check what a screen says.

#include <string>

namespace engine {
class Node;
}

namespace shell {

class TextDump {
public:
    // One line per label that would be drawn (it and every ancestor visible, its
    // centre inside the bounds of any clipping ancestor), in
    // drawing order: "x y opacity<TAB>text" with the world position of the
    // label's centre in whole design units and its own opacity (0-255). Line
    // breaks inside a text are written as "\n".
    static std::string of(const engine::Node* root);
    // Writes of(root) to `path`; false when the file cannot be written.
    static bool write(const engine::Node* root, const std::string& path);
};

} // namespace shell
