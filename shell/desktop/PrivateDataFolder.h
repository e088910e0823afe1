#pragma once
// The per-user data folder kept private: its folders 0700 and its files 0600, whoever made them.

#include <filesystem>
#include <string>
#include <vector>

namespace desktop {

class PrivateDataFolder {
public:
    // Makes `folder` (and its parents) when it is missing, then walks it: every
    // folder becomes 0700 and every other entry 0600, including what an earlier
    // version made with the umask's 0755 and 0644. Links are not followed and
    // keep their targets' modes: what they lead to is not this folder's. Returns
    // one line per entry that could not be changed (empty when all are private).
    static std::vector<std::string> make(const std::filesystem::path& folder);

    static constexpr std::filesystem::perms folderMode = std::filesystem::perms::owner_all;
    static constexpr std::filesystem::perms fileMode = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
};

} // namespace desktop
