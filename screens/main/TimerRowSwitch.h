#pragma once
// A timer's row switched off (paused, its time left kept) or on (resumed from now): the record and its row dictionary.

#include <string>

namespace engine {
class Dictionary;
}

namespace screens {

// Both write the database first; false when it did not take the new times, and the dictionary is then unchanged.
// A pause of a timer whose end has passed keeps nothing left.
bool pauseTimerRow(const std::string& database, engine::Dictionary& row);
bool resumeTimerRow(const std::string& database, engine::Dictionary& row);

} // namespace screens
