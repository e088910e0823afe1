#pragma once
// Starts the one JVM of a desktop process in-process: the program's and the tests' alike.

#include <jni.h>

#include <string>
#include <vector>

namespace desktop {

class JvmLauncher {
public:
    void setClassPath(const std::string& classPath);
    void setLibraryPath(const std::string& libraryPath);
    // One option as the java command takes it: "-Dname=value", "-Xcheck:jni", ...
    void addOption(const std::string& option);
    // Each space-separated word of `options`, as the ZARVID_JVM_OPTIONS environment variable holds them.
    void addOptions(const std::string& options);

    // The class path and library path first, then the added options in their order.
    std::vector<std::string> options() const;

    // Creates the VM; the calling thread stays attached to it. A process has at most one VM,
    // so a second start fails. Null on failure, with `error` (when given) saying why.
    JavaVM* start(std::string* error = nullptr) const;

private:
    std::string m_classPath;
    std::string m_libraryPath;
    std::vector<std::string> m_options;
};

} // namespace desktop
