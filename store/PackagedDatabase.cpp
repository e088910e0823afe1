#include "store/PackagedDatabase.h"

#include "store/SqliteRunner.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <filesystem>
#include <system_error>

namespace store {

namespace {
constexpr const char* logTag = "zarvid";
}

std::string databaseFolder()
{
    return engine::FileUtils::get().writablePath() + "../databases/";
}

std::string databasePath()
{
    return databaseFolder() + databaseFileName;
}

void isFileToWrite(const std::string& folder, const std::string& fileName, bool overwrite)
{
    namespace fs = std::filesystem;
    auto& files = engine::FileUtils::get();
    // Judged on the file's own name: ".../files/../databases/x" does not
    // resolve while "files/" is missing, which made a real database look absent.
    const std::string target = normalisedPath(files.fullPathForFilename(folder + fileName));
    std::error_code error;
    const bool present = fs::exists(fs::symlink_status(target, error));
    if (present && !overwrite)
        return;

    const std::string resource = std::string(packagedFolder) + fileName;
    auto data = files.getFileData(files.fullPathForFilename(resource));
    if (!data || data->empty()) {
        engine::logMessage(engine::LogPriority::Error, logTag,
            "Cannot read the packaged %s (looked in %s); %s was left as it was and the next start tries again", resource.c_str(),
            files.resourceRoot().c_str(), target.c_str());
        return;
    }
    // Made as given, so the folders its ".." steps pass through exist too and
    // callers that build the path the same way reach the file.
    if (!files.isDirectoryExist(folder) && !files.createDirectory(folder)) {
        engine::logMessage(engine::LogPriority::Error, logTag, "Cannot create the folder %s for %s", folder.c_str(),
            fileName.c_str());
        return;
    }
    if (present && !keepBackup(target)) {
        engine::logMessage(engine::LogPriority::Error, logTag, "Cannot keep a copy of %s as %s%s; it was left as it was",
            target.c_str(), target.c_str(), backupSuffix);
        return;
    }
    if (!files.writeFileAtomically(target, *data)) {
        engine::logMessage(engine::LogPriority::Error, logTag, "Cannot write %s; it was left as it was", target.c_str());
        return;
    }
    // A journal left beside the file it replaced belongs to the old content
    // (SQLite would otherwise roll it back into the fresh copy): it goes with
    // the backup, where it still belongs to its file.
    for (const char* suffix : { "-journal", "-wal", "-shm" }) {
        if (fs::exists(target + suffix, error))
            fs::rename(target + suffix, target + backupSuffix + suffix, error);
        files.removeFile(target + suffix);
    }
}

bool keepBackup(const std::string& target)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const std::string backup = target + backupSuffix;
    // Only a regular file is copied; anything else (a folder) is moved as it is.
    if (fs::is_regular_file(target, error))
        return fs::copy_file(target, backup, fs::copy_options::overwrite_existing, error) && !error;
    fs::remove_all(backup, error);
    fs::rename(target, backup, error);
    return !error;
}

} // namespace store
