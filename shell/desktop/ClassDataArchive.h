#pragma once
// Where the Java part's class-data archive lies for this jar and this JVM, and how
// an installed copy gets one: the JVM maps an archive only for the jar path and the
// JVM build it was dumped with, so a copy made by the build cannot be shipped.

#include <filesystem>
#include <string>

namespace desktop {

class ClassDataArchive {
public:
    // The build's archive beside the jar when there is one; otherwise the one in
    // `cacheFolder` named for this JVM library and this copy of the jar.
    static ClassDataArchive choose(const std::filesystem::path& jar, const std::filesystem::path& jvmLibrary,
        const std::filesystem::path& cacheFolder);
    // $XDG_CACHE_HOME/zarvid, or ~/.cache/zarvid.
    static std::filesystem::path userCacheFolder();
    // A name that changes whenever the JVM library or the jar is replaced, moved or updated.
    static std::string fileName(const std::filesystem::path& jar, const std::filesystem::path& jvmLibrary);

    const std::filesystem::path& path() const { return m_path; }
    // True when the file is there, so a start may map it.
    bool present() const;

    // Starts a training run of `java` in the background that dumps the archive to
    // path(), written under another name and renamed once complete, and removes the
    // archives made for an earlier JVM or jar. The start goes on without waiting;
    // false when the cache folder cannot be made or the run cannot be started.
    bool makeInBackground(const std::filesystem::path& java) const;

private:
    std::filesystem::path m_path;
    std::filesystem::path m_jar;
};

} // namespace desktop
