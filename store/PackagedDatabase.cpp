#include "store/PackagedDatabase.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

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
    auto& files = engine::FileUtils::get();
    const std::string target = folder + fileName;
    if (files.isFileExist(target) && !overwrite)
        return;

    const std::string resource = std::string(packagedFolder) + fileName;
    auto data = files.getFileData(files.fullPathForFilename(resource));
    if (!data || data->empty()) {
        engine::logMessage(engine::LogPriority::Error, logTag,
            "Cannot read the packaged %s (looked in %s); %s was left as it was and the next start tries again",
            resource.c_str(), files.resourceRoot().c_str(), target.c_str());
        return;
    }
    if (!files.isDirectoryExist(folder) && !files.createDirectory(folder)) {
        engine::logMessage(engine::LogPriority::Error, logTag, "Cannot create the folder %s for %s", folder.c_str(),
            fileName.c_str());
        return;
    }
    if (!files.writeFileAtomically(target, *data)) {
        engine::logMessage(engine::LogPriority::Error, logTag, "Cannot write %s; it was left as it was", target.c_str());
        return;
    }
    // A journal left beside the file it replaced belongs to the old content;
    // SQLite would otherwise roll it back into the fresh copy.
    for (const char* suffix : { "-journal", "-wal", "-shm" })
        files.removeFile(target + suffix);
}

} // namespace store
