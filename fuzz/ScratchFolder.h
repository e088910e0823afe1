#pragma once
// A fuzz target's own folder for the files its inputs are written to: in memory where there is
// such a folder (every input writes), on disk otherwise, and removed when the run ends.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fuzz {

// Made at the first call; `name` tells the targets' folders apart.
inline const std::string& scratchFolder(const char* name)
{
    static const std::string folder = [name] {
        for (const char* base : { "/dev/shm", "/tmp" }) {
            std::string pattern = std::string(base) + "/zarvid-fuzz-" + name + "-XXXXXX";
            if (mkdtemp(pattern.data()))
                return pattern;
        }
        std::abort();
    }();
    static const bool removedAtExit = std::atexit([] {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }) == 0;
    static_cast<void>(removedAtExit);
    return folder;
}

} // namespace fuzz
