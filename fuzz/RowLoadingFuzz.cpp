// The input is a database file at the database's place, and after a marker its
// journal: the start-up check and every read the screens make must neither
// crash nor leave the file unusable.

#include "store/AlarmStore.h"
#include "store/DatabaseCheck.h"
#include "store/PackagedDatabase.h"
#include "store/SettingsStore.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include "fuzz/ScratchFolder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

const std::string& root()
{
    return fuzz::scratchFolder("rows");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    auto& files = engine::FileUtils::get();
    files.setWritablePath(root() + "/files/");
    files.setDeviceRoot(root() + "/sdcard/");
    if (const char* resources = std::getenv("ZARVID_RESOURCES"))
        files.setResourceRoot(resources);
    engine::setLogSink([](engine::LogPriority, const std::string&, const std::string&) {});
    engine::Clock::pinLocal(2014, 3, 1, 10, 0, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::remove_all(root() + "/databases", error);
    fs::create_directories(root() + "/databases", error);
    const std::string path = store::databasePath();
    // What follows the marker, if the input holds one, lies beside the file as its journal.
    const std::string input(reinterpret_cast<const char*>(data), size);
    static const std::string marker("\0zarvid-journal\0", 16);
    const std::size_t split = input.find(marker);
    const auto write = [](const std::string& name, const std::string& bytes) {
        if (std::FILE* file = std::fopen(name.c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
    };
    write(path, input.substr(0, split));
    if (split != std::string::npos)
        write(path + "-journal", input.substr(split + marker.size()));

    // First as the file is, then after the start-up check has done its work.
    for (int pass = 0; pass < 2; ++pass) {
        store::loadAlarmList(path, [](engine::Dictionary* row, int) { (void)row->intForKey("rowid"); });
        std::string memo;
        std::string sound;
        int kind = 0;
        store::selectRingingEntry(path, 1, memo, sound, kind);
        (void)store::readTuto(path);
        (void)store::readCharacter(path);
        (void)store::isRatingPromptDue(path);
        engine::AutoreleasePool::current().drain();
        if (pass == 0) {
            const store::DatabaseCheck check = store::checkDatabaseAtStart(store::databaseFolder(), store::databaseFileName);
            // A check that put something in place must leave a file that takes a save.
            if (check.outcome != store::DatabaseCheck::Outcome::Failed) {
                store::AlarmRecord record;
                record.memo = "after";
                record.time.altimer = 1;
                if (!store::insertAlarm(path, record))
                    __builtin_trap();
            }
        }
    }
    return 0;
}
