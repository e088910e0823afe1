#include "shell/desktop/PrivateDataFolder.h"

#include <system_error>

namespace desktop {

namespace fs = std::filesystem;

namespace {

// Sets the mode of one entry unless it has it; a line for `failures` when that fails.
void restrict(const fs::path& path, const fs::file_status& status, std::vector<std::string>& failures)
{
    if (fs::is_symlink(status))
        return;
    const fs::perms wanted = fs::is_directory(status) ? PrivateDataFolder::folderMode : PrivateDataFolder::fileMode;
    if ((status.permissions() & fs::perms::mask) == wanted)
        return;
    std::error_code error;
    fs::permissions(path, wanted, fs::perm_options::replace | fs::perm_options::nofollow, error);
    if (error)
        failures.push_back(path.string() + ": " + error.message());
}
}

std::vector<std::string> PrivateDataFolder::make(const fs::path& folder)
{
    std::vector<std::string> failures;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        failures.push_back(folder.string() + ": " + error.message());
        return failures;
    }
    restrict(folder, fs::symlink_status(folder, error), failures);
    // A folder first made 0700 by this walk is still entered: the walk runs as its owner.
    fs::recursive_directory_iterator walk(folder, fs::directory_options::skip_permission_denied, error);
    for (const fs::recursive_directory_iterator end; !error && walk != end; walk.increment(error)) {
        std::error_code entryError;
        const fs::file_status status = walk->symlink_status(entryError);
        if (entryError)
            failures.push_back(walk->path().string() + ": " + entryError.message());
        else
            restrict(walk->path(), status, failures);
    }
    if (error)
        failures.push_back(folder.string() + ": " + error.message());
    return failures;
}

} // namespace desktop
