/*
 * Judges a stored sound path first as text, then by the real location it resolves to, and removes
 * the file only when each test passes. A path that holds a NUL, leads out of the folder or is no
 * regular file is logged; a foreign prefix or a path that does not resolve, such as a file already
 * gone, gives false without a log line.
 */
#include "store/RecordingFile.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <cstring>
#include <filesystem>
#include <system_error>

namespace store {

namespace {
namespace fs = std::filesystem;
constexpr const char* logTag = "zarvid";

void refuse(const std::string& soundPath, const char* why)
{
    engine::logMessage(engine::LogPriority::Warn, logTag, "Not deleting the sound %s: %s", soundPath.c_str(), why);
}
}

bool deleteRecording(const std::string& soundPath)
{
    // The C library would stop at a NUL and act on a shorter path than the one judged here.
    if (std::strlen(soundPath.c_str()) != soundPath.size()) {
        refuse(soundPath, "it holds a NUL byte");
        return false;
    }
    if (soundPath.rfind(recordingFolder, 0) != 0)
        return false;
    auto& files = engine::FileUtils::get();
    std::error_code error;
    const fs::path folder = fs::canonical(files.mapDevicePath(recordingFolder), error);
    if (error)
        return false;
    const fs::path real = fs::canonical(files.mapDevicePath(soundPath), error);
    if (error)
        return false;
    // With the folder at /a/rec, /a/rec/x.amr gives "x.amr", /a/other gives "../other" and the
    // folder itself gives ".".
    const fs::path inside = real.lexically_relative(folder);
    if (inside.empty() || *inside.begin() == ".." || inside == ".") {
        refuse(soundPath, "it leads out of the recordings folder");
        return false;
    }
    if (!fs::is_regular_file(real, error)) {
        refuse(soundPath, "it is not a regular file");
        return false;
    }
    return fs::remove(real, error) && !error;
}

} // namespace store
