/*
 * Turns file names into real paths and reads, writes and removes files there. Names pass through
 * fullPathForFilename: relative ones belong to the resource root, device paths move under the
 * device root, and other absolute paths stay as they are. The constructor picks the default roots
 * from the environment and the program's location, and the setters replace them. File errors come
 * back as false or an empty optional.
 */
#include "engine/platform/FileUtils.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {
// Roots are joined to names by plain concatenation, so they need the slash: "data" becomes
// "data/". An empty path stays empty, since a lone slash would mean the file system root.
std::string withSlash(std::string path)
{
    if (!path.empty() && path.back() != '/')
        path.push_back('/');
    return path;
}

std::string dataHome()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return withSlash(xdg) + "zarvid/";
    if (const char* home = std::getenv("HOME"); home && *home)
        return withSlash(home) + ".local/share/zarvid/";
    return "/tmp/zarvid/";
}

std::string programFolder()
{
    // On Linux this link leads to the running executable, so the result does not depend on the
    // working directory.
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return withSlash(self.parent_path().string());
}

constexpr const char* devicePrefix = "/sdcard/";
}

FileUtils& FileUtils::get()
{
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils()
{
    std::string home = dataHome();
    m_writablePath = home + "files/";
    m_deviceRoot = home + "sdcard/";
    if (const char* resources = std::getenv("ZARVID_RESOURCES"); resources && *resources) {
        m_resourceRoot = withSlash(resources);
    } else {
        std::string folder = programFolder();
        // Looks beside the program first, then beside its folder: for /opt/app/bin/ the second
        // choice is /opt/app/bin/../resources/.
        m_resourceRoot = fs::exists(folder + "resources") ? folder + "resources/" : folder + "../resources/";
    }
}

void FileUtils::setWritablePath(std::string path)
{
    m_writablePath = withSlash(std::move(path));
}

void FileUtils::setResourceRoot(std::string path)
{
    m_resourceRoot = withSlash(std::move(path));
}

void FileUtils::setDeviceRoot(std::string path)
{
    m_deviceRoot = withSlash(std::move(path));
}

std::string FileUtils::mapDevicePath(const std::string& path) const
{
    // Searching from position 0 matches the prefix at the start only: /sdcard/a.txt becomes the
    // device root plus a.txt, while /sdcard without the final slash is left alone.
    if (path.rfind(devicePrefix, 0) == 0)
        return m_deviceRoot + path.substr(std::char_traits<char>::length(devicePrefix));
    return path;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const
{
    if (name.empty())
        return name;
    if (name.front() == '/')
        return mapDevicePath(name);
    return m_resourceRoot + name;
}

bool FileUtils::isFileExist(const std::string& path) const
{
    std::error_code error;
    return fs::is_regular_file(fullPathForFilename(path), error);
}

bool FileUtils::isDirectoryExist(const std::string& path) const
{
    std::error_code error;
    return fs::is_directory(fullPathForFilename(path), error);
}

std::optional<std::vector<std::uint8_t>> FileUtils::getFileData(const std::string& path) const
{
    std::string full = fullPathForFilename(path);
    std::error_code error;
    // Folders are turned away here, as opening one as a stream can succeed on Linux. An empty file
    // passes and gives an empty vector, not nullopt.
    if (!fs::is_regular_file(full, error))
        return std::nullopt;
    std::ifstream in(full, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return data;
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& path) const
{
    auto data = getFileData(path);
    if (!data)
        return std::nullopt;
    return std::string(data->begin(), data->end());
}

bool FileUtils::createDirectory(const std::string& path) const
{
    std::error_code error;
    fs::create_directories(fullPathForFilename(path), error);
    // Asks for the end state, so a folder that was already there counts as success.
    return isDirectoryExist(path);
}

bool FileUtils::removeFile(const std::string& path) const
{
    std::error_code error;
    // False also when there was nothing to remove.
    return fs::remove(fullPathForFilename(path), error);
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& data) const
{
    std::string target = fullPathForFilename(path);
    // The temporary file sits in the target's folder because rename cannot cross file systems;
    // that folder must already exist.
    std::string temporary = target + ".tmp" + std::to_string(::getpid());
    {
        std::FILE* file = std::fopen(temporary.c_str(), "wb");
        if (!file)
            return false;
        bool ok = data.empty() || std::fwrite(data.data(), 1, data.size(), file) == data.size();
        // Each call stands before "&& ok" so that it runs even after an earlier failure; otherwise
        // the file could stay open.
        ok = (std::fflush(file) == 0) && ok;
        // The data is forced to storage before the rename, so the new name does not appear ahead
        // of its contents.
        ok = (::fsync(::fileno(file)) == 0) && ok;
        ok = (std::fclose(file) == 0) && ok;
        if (!ok) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    // The rename replaces the target in one step: readers find the old contents or the complete
    // new ones.
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace engine
