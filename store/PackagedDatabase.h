#pragma once
// Where the database file lives, and putting the packaged empty database there on first start.

#include <string>

namespace store {

inline constexpr const char* databaseFileName = "zarvid.sqlite";
// Packaged resources are looked up under this folder of the resource tree.
inline constexpr const char* packagedFolder = "ccb/";

// The writable path followed by "../databases/" (the app's databases folder on the phone).
[[nodiscard]] std::string databaseFolder();
// databaseFolder() + "zarvid.sqlite": the path every statement runs on.
[[nodiscard]] std::string databasePath();

// Beside a replaced database: its last content before the replacement.
inline constexpr const char* backupSuffix = ".bak";

// Copies the packaged resource "ccb/" + fileName to folder + fileName unless
// the target exists and `overwrite` is false. Existence is decided on the
// normalised path of the target itself, and anything at that name (a file, a
// folder, a link) counts. Before a replacement the old file is kept as
// target + ".bak" (with its journal), and nothing is replaced when that copy
// fails. The copy goes through a temporary file renamed into place, so the
// target is never empty or half written; when the packaged copy cannot be
// read nothing is written (the next start tries again) and the log says so.
// Creates the folder when missing.
void isFileToWrite(const std::string& folder, const std::string& fileName, bool overwrite);

// Copies `target` to target + ".bak" (replacing an older backup); true when the copy is complete.
[[nodiscard]] bool keepBackup(const std::string& target);

} // namespace store
