#pragma once
// Where the program's parts lie: the Java part's jar, the folder of the core's
// library, the resource tree and the window icon. Each is looked up relative to
// the program itself, first in the installed layout (bin/ beside lib/zarvid/ and
// share/zarvid/) and then in the build tree's, so that an installed copy and a
// build-tree run both work from any working directory and no path of the
// machine that built them is kept.

#include <filesystem>
#include <string>
#include <vector>

namespace desktop {

class AppPaths {
public:
    // The parts found beside `programFolder` (the folder holding the program).
    // A part that is in neither layout is left empty and named in missing().
    static AppPaths locate(const std::filesystem::path& programFolder);
    // The same for the running program (/proc/self/exe); the environment's
    // ZARVID_CLASSPATH, ZARVID_LIBRARY_PATH and ZARVID_RESOURCES win over it.
    static AppPaths forThisProgram();

    const std::string& jar() const { return m_jar; }
    const std::string& libraryFolder() const { return m_libraryFolder; }
    const std::string& resources() const { return m_resources; }
    // Only for the window's icon: empty when there is none, which is no error.
    const std::string& icon() const { return m_icon; }

    // One line per required part that was not found, with the places looked at.
    const std::vector<std::string>& missing() const { return m_missing; }

private:
    std::string m_jar;
    std::string m_libraryFolder;
    std::string m_resources;
    std::string m_icon;
    std::vector<std::string> m_missing;
};

} // namespace desktop
