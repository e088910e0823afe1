/*
 * Keeps one process per data folder through an flock on a lock file, and lets a later process pass
 * one line to the holder over a Unix socket beside it. The constructor derives both paths from the
 * data folder, so processes given the same folder string and environment meet at the same files. A
 * caller tries acquire() first; when that returns false, request() or send() can reach the holder.
 * The lock also serves as a sign of life: while connecting fails, request() keeps retrying only as
 * long as someone still holds it.
 */
#include "InstanceLock.h"

#include "engine/platform/Log.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <poll.h>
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
    // Unsigned bytes keep values above 127 from being sign-extended into the upper bits of the
    // hash.
    for (unsigned char c : folder) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    // Sixteen digits and the terminator; the zero padding fixes the length, which the room
    // calculation in runtimeFolder() relies on.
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
    // The result of mkdir is ignored because the folder may exist from an earlier run; this check
    // decides. lstat looks at a link itself, so a link fails S_ISDIR. Any group or other bit
    // refuses the folder: 0750 & 077 leaves 050.
    struct stat info { };
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid() || (info.st_mode & 077) != 0)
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
    // The suffix takes 29 characters and its terminator, so room is 108 - 30 = 78. A 77-character
    // folder gives a 106-character path, which fits. A longer file name pattern in the constructor
    // needs the same change here.
    constexpr std::size_t room = sizeof(sockaddr_un {}.sun_path) - sizeof("/zarvid-0123456789abcdef.sock");
    if (dataFolder.size() < room)
        return dataFolder;
    std::string temporary = privateTemporaryFolder();
    // With no usable private folder the data folder serves after all: the lock does not depend on
    // the socket limit, and request() checks the socket path's length itself.
    return temporary.empty() ? dataFolder : temporary;
}

// Whether another process holds the lock: a shared lock is refused while its exclusive one stands.
bool lockHeldElsewhere(const std::string& lock)
{
    int fd = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    // A shared lock won here goes away with the close below. The result is stored first, since
    // close may change errno.
    bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

// Appends what the socket has by the deadline; false at its end, on an error or when nothing comes in time.
bool readMore(int fd, std::string& into, std::chrono::steady_clock::time_point end)
{
    // Truncated to whole milliseconds, so less than one left counts as expired. Recomputing it
    // from a fixed end keeps many small reads from stretching the total wait.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    pollfd ready { fd, POLLIN, 0 };
    if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0)
        return false;
    char chunk[4096];
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n <= 0)
        return false;
    into.append(chunk, static_cast<std::size_t>(n));
    return true;
}

// Sends the request and reads "ok N" or "error N" and the N bytes after it.
std::optional<InstanceLock::Reply> exchange(int fd, const std::string& message)
{
    // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that would end
    // this process. A partial send counts as failure.
    if (::send(fd, message.data(), message.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(message.size()))
        return std::nullopt;
    // One deadline covers both the status line and the text after it.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string got;
    std::size_t lineEnd;
    while ((lineEnd = got.find('\n')) == std::string::npos) {
        // A status line is short, so more than 32 bytes without a newline is given up as
        // malformed.
        if (got.size() > 32 || !readMore(fd, got, end))
            return std::nullopt;
    }
    InstanceLock::Reply reply;
    std::string head = got.substr(0, lineEnd);
    std::size_t space = head.find(' ');
    std::string status = head.substr(0, space);
    if (space == std::string::npos || (status != "ok" && status != "error"))
        return std::nullopt;
    const char* digits = head.c_str() + space + 1;
    char* after = nullptr;
    errno = 0;
    unsigned long long length = std::strtoull(digits, &after, 10);
    // strtoull would skip blanks and accept a sign, so the first character must be a digit; "ok
    // -1" and "ok 5x" are both refused. Overflow shows only in errno, hence the reset before the
    // call.
    if (*digits < '0' || *digits > '9' || *after != '\0' || errno == ERANGE)
        return std::nullopt;
    reply.ok = status == "ok";
    // The read that completed the status line may already hold some of the text: "ok 5\nhel"
    // starts with "hel" and waits for two more bytes.
    reply.text = got.substr(lineEnd + 1);
    while (reply.text.size() < length) {
        if (!readMore(fd, reply.text, end))
            return std::nullopt;
    }
    // Bytes beyond the announced length are dropped.
    reply.text.resize(static_cast<std::size_t>(length));
    return reply;
}

} // namespace

InstanceLock::InstanceLock(const std::string& dataFolder)
{
    std::string folder = runtimeFolder(dataFolder);
    if (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    // The key hashes the string as given, so "/data" and "/data/" would name different locks.
    std::string base = folder + "/zarvid-" + folderKey(dataFolder);
    m_lock = base + ".lock";
    m_socket = base + ".sock";
}

// Closing the descriptor releases the lock, as does the end of the process. The lock file stays:
// removing it could let two processes lock different files under one name.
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
    // Failing to open the file does not stop the program: true here means "go on", without a lock
    // held.
    if (fd < 0) {
        engine::logMessage(engine::LogPriority::Warn, "zarvid", "cannot make the instance lock %s: %s; running unguarded",
            m_lock.c_str(), std::strerror(errno));
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    // The descriptor must stay open for as long as the lock is to stand.
    m_fd = fd;
    return true;
}

std::optional<InstanceLock::Reply> InstanceLock::request(const std::string& line) const
{
    std::string message = line + "\n";
    // The newline ends the request, so it counts towards the limit and may not occur inside the
    // line.
    if (message.size() > maxRequest || line.find('\n') != std::string::npos) {
        engine::logMessage(engine::LogPriority::Error, "zarvid",
            "a request to the running instance must be one line"
            " of at most %zu bytes",
            maxRequest);
        return std::nullopt;
    }
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (m_socket.size() >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, m_socket.c_str(), m_socket.size() + 1);
    auto end = std::chrono::steady_clock::now() + startWait;
    while (true) {
        // Each attempt takes a fresh socket, as one whose connect failed cannot be portably
        // reused.
        int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return std::nullopt;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            // Once connected, the request is never repeated, even without a reply, because the
            // other side may have acted on it already.
            std::optional<Reply> reply = exchange(fd, message);
            ::close(fd);
            if (!reply)
                engine::logMessage(engine::LogPriority::Error, "zarvid",
                    "the running instance took the request"
                    " at %s but gave no reply",
                    m_socket.c_str());
            return reply;
        }
        int error = errno;
        ::close(fd);
        // No socket yet, or a stale one nobody listens on: the running instance may still be starting.
        if (error != ENOENT && error != ECONNREFUSED && error != EAGAIN) {
            engine::logMessage(engine::LogPriority::Error, "zarvid", "cannot reach the running instance at %s: %s",
                m_socket.c_str(), std::strerror(error));
            return std::nullopt;
        }
        // Checked before the deadline, so a holder that has ended is reported at once rather than
        // waited for.
        if (!lockHeldElsewhere(m_lock)) {
            engine::logMessage(engine::LogPriority::Error, "zarvid",
                "the running instance ended before it"
                " answered; start again");
            return std::nullopt;
        }
        if (std::chrono::steady_clock::now() >= end) {
            engine::logMessage(engine::LogPriority::Error, "zarvid",
                "the running instance holds %s but has not"
                " opened its socket %s within %lld s: it is still starting or it hangs (ending that process"
                " frees the lock)",
                m_lock.c_str(), m_socket.c_str(), static_cast<long long>(startWait.count()));
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

// True only for an "ok" reply, whose text is discarded; callers that need the text use request().
bool InstanceLock::send(const std::string& word) const
{
    std::optional<Reply> reply = request(word);
    if (reply && !reply->ok)
        engine::logMessage(engine::LogPriority::Error, "zarvid", "the running instance refused \"%s\": %s", word.c_str(),
            reply->text.c_str());
    return reply && reply->ok;
}

} // namespace desktop
