#include "InstanceLock.h"

#include "engine/platform/Log.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace desktop {

namespace {

// FNV-1a: a short stable name for a folder path.
std::string folderKey(const std::string& folder)
{
    std::uint64_t hash = 1469598103934665603ULL;
    for (unsigned char c : folder) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// A folder of this user's alone in /tmp: made 0700, and refused when it is a
// link or belongs to someone else.
std::string privateTemporaryFolder()
{
    std::string folder = "/tmp/zarvid-" + std::to_string(::getuid());
    ::mkdir(folder.c_str(), 0700);
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()
        || (info.st_mode & 077) != 0)
        return {};
    return folder;
}

// $XDG_RUNTIME_DIR, else the data folder; a socket path must fit sockaddr_un
// (108 bytes), so a deep data folder gives way to a private folder in /tmp.
std::string runtimeFolder(const std::string& dataFolder)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && std::filesystem::is_directory(runtime))
        return runtime;
    constexpr std::size_t room = sizeof(sockaddr_un {}.sun_path) - sizeof("/zarvid-0123456789abcdef.sock");
    if (dataFolder.size() < room)
        return dataFolder;
    std::string temporary = privateTemporaryFolder();
    return temporary.empty() ? dataFolder : temporary;
}

} // namespace

InstanceLock::InstanceLock(const std::string& dataFolder)
{
    std::string folder = runtimeFolder(dataFolder);
    if (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    std::string base = folder + "/zarvid-" + folderKey(dataFolder);
    m_lock = base + ".lock";
    m_socket = base + ".sock";
}

InstanceLock::~InstanceLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool InstanceLock::acquire()
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(m_lock).parent_path(), error);
    // O_NOFOLLOW: a link planted in the lock's place is refused, not followed.
    int fd = ::open(m_lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        engine::logMessage(engine::LogPriority::Warn, "zarvid", "cannot make the instance lock %s: %s; running unguarded",
            m_lock.c_str(), std::strerror(errno));
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

bool InstanceLock::send(const std::string& word) const
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (m_socket.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, m_socket.c_str(), m_socket.size() + 1);
    std::string line = word + "\n";
    // The running instance may be starting: its socket comes a moment after its lock.
    for (int attempt = 0; attempt < 50; ++attempt) {
        int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            bool sent = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
            char reply[8];
            // The instance answers once it has taken the word; the answer itself says nothing more.
            sent = sent && ::read(fd, reply, sizeof reply) > 0;
            ::close(fd);
            return sent;
        }
        ::close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

} // namespace desktop
