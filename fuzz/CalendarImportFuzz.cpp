// The input is a calendar file to import: reading it must neither crash nor hang, and whatever it adds must
// come back out as a calendar that the importer reads again without a complaint.

#include "calendar/CalendarExchange.h"
#include "store/PackagedDatabase.h"
#include "store/SqliteRunner.h"

#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include "fuzz/ScratchFolder.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

const std::string& root()
{
    return fuzz::scratchFolder("calendar");
}

constexpr schedule::WallMoment now { 2026, 3, 2, 7, 30, 0 };

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    auto& files = engine::FileUtils::get();
    files.setWritablePath(root() + "/files/");
    files.setDeviceRoot(root() + "/sdcard/");
    if (const char* resources = std::getenv("ZARVID_RESOURCES"))
        files.setResourceRoot(resources);
    engine::setLogSink([](engine::LogPriority, const std::string&, const std::string&) {});
    engine::Clock::pinLocal(now.year, now.month, now.day, now.hour, now.minute, now.second);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const calendar::ImportPlan plan = calendar::planImport(text, { { "known@fuzz", 1 } }, now);
    static_cast<void>(calendar::reportOf(plan));
    if (plan.writes.empty())
        return 0;
    std::error_code error;
    std::filesystem::remove_all(root() + "/databases", error);
    store::isFileToWrite(store::databaseFolder(), store::databaseFileName, false);
    const std::string database = store::normalisedPath(store::databasePath());
    const calendar::ImportResult result = calendar::importIntoDatabase(database, text, now);
    if (!result.ok)
        std::abort(); // a plan without an error writes
    calendar::ExportResult out;
    std::string exportError;
    if (!calendar::exportDatabase(database, now, out, exportError))
        std::abort();
    const calendar::ImportPlan again = calendar::planImport(out.text, {}, now);
    if (!again.error.empty() || again.writes.size() != static_cast<std::size_t>(out.events))
        std::abort(); // the app's own export is a file it reads back whole
    return 0;
}
