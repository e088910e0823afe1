#pragma once
// The character picture the person chose, shown in place of the built-in one on either screen.

#include <string>

namespace engine {
class Sprite;
}

namespace screens {

// Shows "<name>.png" of the character folder in `character`. A missing or
// unreadable picture leaves the built-in character in place.
void showCharacterPicture(engine::Sprite* character, const std::string& name);

} // namespace screens
