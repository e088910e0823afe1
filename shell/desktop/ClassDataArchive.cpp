/*
 * Finds the class-data archive that fits a jar and a JVM library, and has a missing one made by a
 * detached shell. An archive beside the jar wins; otherwise the name in the cache folder is a hash
 * of both files' paths, sizes and times, so a changed jar or JVM leads to a name that is not there
 * yet. The caller chooses, asks whether the file is present, and starts the training run if not; a
 * later start then finds the result.
 */
#include "ClassDataArchive.h"

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <vector>

extern char** environ;

namespace desktop {

namespace {

// FNV-1a: a name that stays the same from one build of the program to the next.
void mix(std::uint64_t& hash, const std::string& text)
{
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    // Ends each text with a separator step; without it "ab" followed by "c" would hash the same as
    // "a" followed by "bc".
    hash ^= 0xff;
    hash *= 0x100000001b3ULL;
}

// Path, size and modification time: what changes when a package replaces the file.
void mixFile(std::uint64_t& hash, const std::filesystem::path& file)
{
    std::error_code error;
    // Links are resolved, so the same file reached through a link gives the same name. Whatever
    // cannot be read is replaced by the plain path or "-", so a name always comes out.
    std::filesystem::path absolute = std::filesystem::weakly_canonical(file, error);
    mix(hash, error ? file.string() : absolute.string());
    auto size = std::filesystem::file_size(file, error);
    mix(hash, error ? std::string("-") : std::to_string(size));
    auto time = std::filesystem::last_write_time(file, error);
    mix(hash, error ? std::string("-") : std::to_string(time.time_since_epoch().count()));
}

// The build's training run (java/CMakeLists.txt), with the collector and compiler the program starts with.
constexpr const char* training = "part=\"$2.$$.part\"; "
                                 "\"$1\" -XX:ArchiveClassesAtExit=\"$part\" -Xshare:auto -Xlog:cds=off "
                                 "-Xlog:cds+dynamic=off -XX:-UsePerfData -XX:+UseSerialGC -XX:TieredStopAtLevel=1 "
                                 "-cp \"$3\" com.brellix.zarvid.desktop.StartTraining && mv -f \"$part\" \"$2\"; "
                                 "rm -f \"$part\"";

} // namespace

ClassDataArchive ClassDataArchive::choose(const std::filesystem::path& jar, const std::filesystem::path& jvmLibrary,
    const std::filesystem::path& cacheFolder)
{
    ClassDataArchive archive;
    archive.m_jar = jar;
    // For "/opt/app.jar" this is "/opt/app.jsa". The path must be set before present() is asked,
    // since that looks at it; the fallback is returned whether or not it exists.
    archive.m_path = std::filesystem::path(jar).replace_extension(".jsa");
    if (!archive.present())
        archive.m_path = cacheFolder / fileName(jar, jvmLibrary);
    return archive;
}

std::filesystem::path ClassDataArchive::userCacheFolder()
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // A relative value is passed over, as the cache would otherwise move with the working folder.
    if (cache && *cache == '/')
        return std::filesystem::path(cache) / "zarvid";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : "/tmp") / ".cache" / "zarvid";
}

std::string ClassDataArchive::fileName(const std::filesystem::path& jar, const std::filesystem::path& jvmLibrary)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    mixFile(hash, jvmLibrary);
    mixFile(hash, jar);
    // Sixteen hex digits, padded with zeros, and the closing null.
    std::array<char, 17> hex {};
    std::snprintf(hex.data(), hex.size(), "%016llx", static_cast<unsigned long long>(hash));
    return std::string("zarvid-") + hex.data() + ".jsa";
}

bool ClassDataArchive::present() const
{
    std::error_code error;
    return std::filesystem::is_regular_file(m_path, error);
}

bool ClassDataArchive::makeInBackground(const std::filesystem::path& java) const
{
    std::error_code error;
    std::filesystem::path folder = m_path.parent_path();
    std::filesystem::create_directories(folder, error);
    if (error)
        return false;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // A run in progress writes to a name ending in ".part", so it is not swept away here. An
        // old archive that cannot be removed does not stop the new run.
        if (name.starts_with("zarvid-") && name.ends_with(".jsa") && entry.path() != m_path)
            std::filesystem::remove(entry.path(), error);
    }
    // The shell leaves the run to itself and ends at once, so the program has no child to reap.
    const std::string script = std::string("(") + training + ") </dev/null >/dev/null 2>&1 &";
    // The word after the script becomes $0, so the java command is $1, the archive $2 and the jar
    // $3. Passed as arguments, paths with spaces or quotes are not parsed as shell text.
    std::vector<std::string> words = { "sh", "-c", script, "sh", java.string(), m_path.string(), m_jar.string() };
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    // posix_spawn finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    pid_t shell = 0;
    if (posix_spawn(&shell, "/bin/sh", nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    while (waitpid(shell, &status, 0) < 0 && errno == EINTR) { }
    // Tells only that the shell put the run in the background, not that an archive came of it.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace desktop
