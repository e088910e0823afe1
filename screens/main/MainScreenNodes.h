#pragma once
// Small node helpers of the main screen: children by tag, label texts, sprite-sheet pictures.

#include <string>

namespace engine {
class Node;
class Sprite;
}

namespace mainscreen {

// The child `tag` of `node`, or null (also for a null node).
engine::Node* childOf(engine::Node* node, int tag);
// Sets the text of a bitmap-font or TrueType label; anything else is left alone.
void setLabel(engine::Node* node, const std::string& text);
// The text of a bitmap-font or TrueType label ("" for anything else).
std::string labelText(engine::Node* node);
// Lets a sprite show the sheet's frame `frameName`; nothing when either is missing.
void showFrame(engine::Node* node, const std::string& frameName);
// The frame key of a picture the screen names with the folder prefix "ccb/Resources1/" (cut);
// names without the prefix are keys as they are.
std::string frameKey(const std::string& picture);
// A new sprite of that picture, or an empty sprite when the sheet lacks it (autoreleased).
engine::Sprite* spriteFromSheet(const std::string& picture);

} // namespace mainscreen
