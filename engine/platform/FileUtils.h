#pragma once
// Files: the writable folder, the resource tree, and the phone paths mapped onto this machine.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& get();

    // Per-user folder the app may write, ending in '/'. On desktop
    // $XDG_DATA_HOME/zarvid/files/ (default ~/.local/share/zarvid/files/), so
    // that writablePath() + "../databases/" is the app's databases folder.
    const std::string& writablePath() const { return m_writablePath; }
    void setWritablePath(std::string path);

    // Root of the resource tree ("ccb/", "mp3/"), ending in '/'. From
    // $ZARVID_RESOURCES, else the resources folder beside the program.
    const std::string& resourceRoot() const { return m_resourceRoot; }
    void setResourceRoot(std::string path);

    // Phone paths ("/sdcard/...") live under a per-user folder on desktop; this
    // is the only place that knows where. Other paths are returned unchanged.
    std::string mapDevicePath(const std::string& path) const;
    const std::string& deviceRoot() const { return m_deviceRoot; }
    void setDeviceRoot(std::string path);

    // An absolute or phone path mapped as above; a relative name resolved
    // against the resource root. Returns the name unchanged when it is empty.
    std::string fullPathForFilename(const std::string& name) const;

    bool isFileExist(const std::string& path) const;
    bool isDirectoryExist(const std::string& path) const;
    // Reads the whole file in binary mode; nothing when it cannot be read.
    std::optional<std::vector<std::uint8_t>> getFileData(const std::string& path) const;
    std::optional<std::string> getStringFromFile(const std::string& path) const;
    // Creates the folder and its missing parents.
    bool createDirectory(const std::string& path) const;
    bool removeFile(const std::string& path) const;
    // Writes through a temporary file beside the target and renames it into
    // place, so the target is never left half-written.
    bool writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& data) const;

private:
    FileUtils();
    std::string m_writablePath;
    std::string m_resourceRoot;
    std::string m_deviceRoot;
};

} // namespace engine
