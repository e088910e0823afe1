#pragma once
// The operations on the single settings row.

#include <string>

namespace store {

// 1 once the help overlay was dismissed; `fallback` when the read fails.
[[nodiscard]] int readTuto(const std::string& databasePath, int fallback = 0);
[[nodiscard]] bool dismissHelpOverlay(const std::string& databasePath);

// The chosen character's name ("" when none or NULL); `fallback` when the read fails.
[[nodiscard]] std::string readCharacter(const std::string& databasePath, const std::string& fallback = {});
[[nodiscard]] bool saveCharacter(const std::string& databasePath, const std::string& name);

[[nodiscard]] int readReview(const std::string& databasePath, int fallback = 0);
[[nodiscard]] bool acceptRatingPrompt(const std::string& databasePath);

// The rating prompt is due while it was never accepted and at least two
// entries were ever saved (the largest rowid is 2 or more).
[[nodiscard]] bool isRatingPromptDue(const std::string& databasePath);

} // namespace store
