#include "store/CompanionFiles.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace store {

namespace {

constexpr std::size_t databaseHeaderSize = 100;
constexpr std::size_t journalHeaderSize = 28;
constexpr unsigned char journalMagic[] = { 0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7 };

std::uint32_t bigEndian(const unsigned char* bytes, std::size_t count = 4)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i)
        value = value << 8 | bytes[i];
    return value;
}

// An open descriptor that closes itself; never waits on a FIFO.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::string& path)
        : m_fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW))
    {
    }
    ~ReadOnlyFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // Exactly `count` bytes at `offset`, false when the file ends first.
    bool read(void* into, std::size_t count, off_t offset) const
    {
        auto* bytes = static_cast<unsigned char*>(into);
        while (count > 0) {
            const ssize_t got = ::pread(m_fd, bytes, count, offset);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return false;
            bytes += got;
            count -= static_cast<std::size_t>(got);
            offset += got;
        }
        return true;
    }
    off_t size() const
    {
        struct stat status { };
        return ::fstat(m_fd, &status) == 0 ? status.st_size : 0;
    }

private:
    int m_fd;
};

// Page size and change counter from the database's header; false when it is no SQLite file.
bool readDatabaseHeader(const std::string& path, std::uint32_t& pageSize, std::uint32_t& changeCounter, bool& walMode)
{
    std::array<unsigned char, databaseHeaderSize> header {};
    if (!ReadOnlyFile(path).read(header.data(), header.size(), 0) || std::memcmp(header.data(), "SQLite format 3", 16) != 0)
        return false;
    pageSize = bigEndian(&header[16], 2);
    if (pageSize == 1)
        pageSize = 65536;
    changeCounter = bigEndian(&header[24]);
    walMode = header[18] == 2 || header[19] == 2;
    return true;
}

std::string judgeJournal(const std::string& journalPath, std::uint32_t pageSize, std::uint32_t changeCounter)
{
    const ReadOnlyFile journal(journalPath);
    unsigned char header[journalHeaderSize] = {};
    if (!journal.read(header, sizeof header, 0) || std::memcmp(header, journalMagic, sizeof journalMagic) != 0)
        return "a journal without a journal's header";
    const std::uint32_t sectorSize = bigEndian(&header[20]);
    const std::uint32_t journalPageSize = bigEndian(&header[24]);
    if (journalPageSize != pageSize)
        return "a journal of pages of " + std::to_string(journalPageSize) + " bytes beside a database of pages of "
            + std::to_string(pageSize);
    if (sectorSize < 512 || sectorSize > 65536)
        return "a journal with a sector size of " + std::to_string(sectorSize);
    // The first segment's records: page number, the page as it was, checksum.
    const off_t recordSize = static_cast<off_t>(pageSize) + 8;
    for (off_t offset = sectorSize; offset + recordSize <= journal.size(); offset += recordSize) {
        unsigned char number[4] = {};
        unsigned char counter[4] = {};
        if (!journal.read(number, sizeof number, offset) || !journal.read(counter, sizeof counter, offset + 4 + 24))
            break;
        if (bigEndian(number) != 1)
            continue;
        const std::uint32_t before = bigEndian(counter);
        if (before == changeCounter || before + 1 == changeCounter)
            return {};
        return "a journal of a write at change " + std::to_string(before) + " beside a database at change "
            + std::to_string(changeCounter);
    }
    // Page 1 goes into the journal before the file is written (at the latest in
    // the commit, which changes the counter on it); the app's writes are far too
    // small to spill into the file before that. Without it, nothing in the file
    // needs rolling back.
    return "a journal without the database's first page";
}
}

std::string foreignCompanion(const std::string& databasePath, const char* suffix)
{
    const std::string path = databasePath + suffix;
    struct stat status { };
    if (::lstat(path.c_str(), &status) != 0)
        return {};
    if (!S_ISREG(status.st_mode))
        return std::string("a ") + suffix + " that is not a regular file";
    std::uint32_t pageSize = 0;
    std::uint32_t changeCounter = 0;
    bool walMode = false;
    if (!readDatabaseHeader(databasePath, pageSize, changeCounter, walMode))
        return {};
    if (std::strcmp(suffix, "-journal") == 0)
        return status.st_size == 0 ? std::string() : judgeJournal(path, pageSize, changeCounter);
    return walMode ? std::string() : std::string("a ") + suffix + " beside a database that does not use one";
}

} // namespace store
