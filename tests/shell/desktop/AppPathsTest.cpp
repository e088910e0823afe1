#include "shell/desktop/AppPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The test's private HOME (see zarvid_test), else the working folder.
fs::path home()
{
    const char* value = std::getenv("HOME");
    return value && *value ? fs::path(value) : fs::current_path();
}

// A fresh tree under the test's own folder with the given files and folders
// (folders end in '/'), relative to a "bin" folder that holds the program.
class Tree {
public:
    explicit Tree(const std::string& name)
        : m_root(home() / "app-paths" / name)
    {
        fs::remove_all(m_root);
        fs::create_directories(m_root / "bin");
    }
    void add(const std::string& relativeToBin)
    {
        fs::path path = (m_root / "bin" / relativeToBin).lexically_normal();
        if (relativeToBin.ends_with('/')) {
            fs::create_directories(path);
            return;
        }
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "x";
    }
    fs::path bin() const { return m_root / "bin"; }
    std::string at(const std::string& relativeToBin) const
    {
        fs::path path = (m_root / "bin" / relativeToBin).lexically_normal();
        std::string text = path.string();
        if (!text.empty() && text.back() == '/')
            text.pop_back();
        return text;
    }

private:
    fs::path m_root;
};

struct Case {
    const char* name;
    std::vector<std::string> files;
    // Expected parts relative to bin/; empty when the part must be missing.
    std::string jar, library, resources, icon;
    std::size_t missing;
};

const std::string installedJar = ZARVID_INSTALLED_JAR;
const std::string installedLibrary = std::string(ZARVID_INSTALLED_LIBRARY_DIR) + "/";
const std::string installedResources = std::string(ZARVID_INSTALLED_RESOURCES) + "/";
const std::string installedIcon = ZARVID_INSTALLED_ICON;
const std::string buildJar = ZARVID_BUILD_JAR;
const std::string buildLibrary = std::string(ZARVID_BUILD_LIBRARY_DIR) + "/";
const std::string buildResources = std::string(ZARVID_BUILD_RESOURCES) + "/";
const std::string buildIcon = ZARVID_BUILD_ICON;

}

TEST(AppPathsTest, FindsEachPartInTheInstalledLayoutFirstThenInTheBuildTree)
{
    const std::vector<Case> cases = {
        { "installed", { installedJar, installedLibrary, installedResources, installedIcon }, installedJar, installedLibrary,
            installedResources, installedIcon, 0 },
        { "build", { buildJar, buildLibrary, buildResources, buildIcon }, buildJar, buildLibrary, buildResources, buildIcon, 0 },
        // Both present: an installed copy never reads a build tree that happens to sit beside it.
        { "both", { installedJar, installedLibrary, installedResources, buildJar, buildLibrary, buildResources }, installedJar,
            installedLibrary, installedResources, "", 0 },
        // Parts are found one by one; a missing icon is no error.
        { "mixed", { installedJar, buildLibrary, buildResources }, installedJar, buildLibrary, buildResources, "", 0 },
        { "no jar", { installedLibrary, installedResources }, "", installedLibrary, installedResources, "", 1 },
        // A folder where the jar should be is not the jar.
        { "jar is a folder", { installedJar + "/", buildLibrary, buildResources }, "", buildLibrary, buildResources, "", 1 },
        { "nothing", {}, "", "", "", "", 3 },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Tree tree(row.name);
        for (const std::string& file : row.files)
            tree.add(file);
        desktop::AppPaths paths = desktop::AppPaths::locate(tree.bin());
        auto expected = [&](const std::string& part) { return part.empty() ? std::string() : tree.at(part); };
        EXPECT_EQ(paths.jar(), expected(row.jar));
        EXPECT_EQ(paths.libraryFolder(), expected(row.library));
        EXPECT_EQ(paths.resources(), expected(row.resources));
        EXPECT_EQ(paths.icon(), expected(row.icon));
        EXPECT_EQ(paths.missing().size(), row.missing);
    }
}

TEST(AppPathsTest, AMissingPartIsNamedWithThePlacesLookedAt)
{
    Tree tree("message");
    tree.add(buildLibrary);
    tree.add(buildResources);
    desktop::AppPaths paths = desktop::AppPaths::locate(tree.bin());
    ASSERT_EQ(paths.missing().size(), 1u);
    EXPECT_NE(paths.missing()[0].find("jar"), std::string::npos);
    EXPECT_NE(paths.missing()[0].find(tree.at(installedJar)), std::string::npos);
    EXPECT_NE(paths.missing()[0].find(tree.at(buildJar)), std::string::npos);
}

TEST(AppPathsTest, TheRelativePathsStayInsideThePrefix)
{
    // The installed program sits in PREFIX/bin: every part is one level up and
    // then down, never an absolute path of the machine that built it.
    for (const std::string& part : { installedJar, installedLibrary, installedResources, installedIcon }) {
        SCOPED_TRACE(part);
        EXPECT_TRUE(part.starts_with("../"));
        EXPECT_EQ(part.find("../", 3), std::string::npos);
    }
}
