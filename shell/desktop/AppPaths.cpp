/*
 * Finds each part by trying its installed path and then its build-tree path against one base
 * folder. locate() does the search and records what is missing; forThisProgram() picks the base
 * folder, calls locate(), then lets environment variables replace single parts. Parts are looked
 * up independently, so one may come from the installed layout and another from the build tree.
 */
#include "AppPaths.h"

#include <cstdlib>
#include <system_error>

namespace desktop {

namespace fs = std::filesystem;

namespace {

// Relative to the program's folder; CMake derives them from the install rules
// and the build tree's layout.
struct Layout {
    const char* jar;
    const char* libraryFolder;
    const char* resources;
    const char* icon;
};
constexpr Layout installed { ZARVID_INSTALLED_JAR, ZARVID_INSTALLED_LIBRARY_DIR, ZARVID_INSTALLED_RESOURCES,
    ZARVID_INSTALLED_ICON };
constexpr Layout buildTree { ZARVID_BUILD_JAR, ZARVID_BUILD_LIBRARY_DIR, ZARVID_BUILD_RESOURCES, ZARVID_BUILD_ICON };

enum class Kind { File, Folder };

// These names also begin the lines in the missing list, and an override finds its line by that
// beginning, so none may be a prefix of another.
constexpr const char* jarPart = "the Java part's jar";
constexpr const char* libraryPart = "the core's library folder";
constexpr const char* resourcePart = "the resource folder";

bool exists(const fs::path& path, Kind kind)
{
    // With an error code the checks do not throw; a path that cannot be examined counts as absent.
    std::error_code error;
    return kind == Kind::File ? fs::is_regular_file(path, error) : fs::is_directory(path, error);
}

// The first layout's path that exists, made absolute and without "..".
std::string find(const fs::path& folder, const char* Layout::*part, Kind kind, std::vector<std::string>* missing,
    const char* what)
{
    std::string tried;
    for (const Layout* layout : { &installed, &buildTree }) {
        // Normalising works on the text alone and does not resolve symbolic links: "/opt/z/bin"
        // with "../share" gives "/opt/z/share".
        fs::path candidate = (folder / (layout->*part)).lexically_normal();
        if (exists(candidate, kind))
            return candidate.string();
        tried += (tried.empty() ? "" : ", ") + candidate.string();
    }
    if (missing)
        missing->push_back(std::string(what) + " (looked for " + tried + ")");
    return {};
}

const char* environment(const char* name)
{
    // A variable set to nothing counts as unset, so it cannot blank out a part that was found.
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

}

AppPaths AppPaths::locate(const fs::path& programFolder)
{
    AppPaths paths;
    // Made absolute once, so the results still hold if the working directory changes later.
    fs::path folder = fs::absolute(programFolder);
    paths.m_jar = find(folder, &Layout::jar, Kind::File, &paths.m_missing, jarPart);
    paths.m_libraryFolder = find(folder, &Layout::libraryFolder, Kind::Folder, &paths.m_missing, libraryPart);
    paths.m_resources = find(folder, &Layout::resources, Kind::Folder, &paths.m_missing, resourcePart);
    // Null instead of the list keeps a missing icon from being reported.
    paths.m_icon = find(folder, &Layout::icon, Kind::File, nullptr, "the icon");
    return paths;
}

AppPaths AppPaths::forThisProgram()
{
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    // If the link cannot be read, the working directory stands in for the program's folder.
    AppPaths paths = locate(error ? fs::current_path(error) : self.parent_path());
    // What the environment names is taken as given; a wrong value shows up as
    // the JVM's or the resource reader's own error.
    auto overrideWith = [&](const char* name, std::string& part, const char* what) {
        const char* value = environment(name);
        if (!value)
            return;
        part = value;
        // A part named by the environment is no longer missing, even when the search failed.
        std::erase_if(paths.m_missing, [&](const std::string& line) { return line.starts_with(what); });
    };
    overrideWith("ZARVID_CLASSPATH", paths.m_jar, jarPart);
    overrideWith("ZARVID_LIBRARY_PATH", paths.m_libraryFolder, libraryPart);
    overrideWith("ZARVID_RESOURCES", paths.m_resources, resourcePart);
    return paths;
}

} // namespace desktop
