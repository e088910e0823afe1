/*
 * Checks the helpers that a screen inherits: date and time arithmetic, text conversion, database
 * access and shortening of text to a width. A small screen class calls them from inside as a
 * derived class would, while the static ones are called directly. The clock and the writable path
 * are shared by the process, so tests that change them put them back.
 */
#include "LayerCustom.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/text/LabelTTF.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A screen reaches every helper without qualification, as the app's screens do.
class SampleScreen : public LayerCustom {
public:
    static SampleScreen* create()
    {
        // The new object's own reference goes to the autorelease pool, so the screen lives until
        // the pool is drained in TearDown.
        auto* screen = new SampleScreen;
        screen->init();
        screen->autorelease();
        return screen;
    }

    std::string weekdayAndTimeLeft()
    {
        std::string replaced = "a-b";
        ReplaceString(replaced, "-", "+");
        // With the clock pinned to 1 March 2014, 10:00, 4 March at the same hour is 3 days off,
        // and 12:03:04 the same day leaves 02:03:04.
        std::string parts[] = { itoa(getDayOfWeek(2014, 1, 1)), itoa(getTime(3, 2, 3)),
            itoa(getAfterTimeInteger(6, 2014, 3, 4, 10, 0, 0)), getAfterTime(3, { 2014, 3, 1, 12, 3, 4 }), replaced,
            getUTF8toUnicode("가방"), ftoa(0.5f, 3) };
        std::string text;
        for (const std::string& part : parts)
            text.append(text.empty() ? "" : "/").append(part);
        return text;
    }

    bool readsMissingDatabase(const std::string& path)
    {
        bool ran = false;
        runSqlite("select tuto from config", path, false, "select tuto", [&](sqlite3*, sqlite3_stmt*) { ran = true; });
        return ran;
    }
};

class LayerCustomTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        engine::Clock::unpin();
        engine::AutoreleasePool::current().drain();
    }
};

TEST_F(LayerCustomTest, ScreensCallTheHelpersUnqualified)
{
    engine::Clock::pinLocal(2014, 3, 1, 10, 0, 0);
    SampleScreen* screen = SampleScreen::create();
    engine::Layer* layer = screen;
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(screen->weekdayAndTimeLeft(), "3/12/3/02:03:04/a+b/ㄱ/0.500");
}

TEST_F(LayerCustomTest, StatementOnAMissingDatabaseRunsNoHandler)
{
    SampleScreen* screen = SampleScreen::create();
    // SQLite does not create folders, so opening fails here and no file may appear.
    const std::string path = "/tmp/zarvid-no-such-folder/zarvid.sqlite";
    EXPECT_FALSE(screen->readsMissingDatabase(path));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(LayerCustomTest, DatabasePathIsInTheDatabasesFolderBesideTheWritablePath)
{
    const std::string previous = engine::FileUtils::get().writablePath();
    engine::FileUtils::get().setWritablePath("/data/data/com.brellix.zarvid/files/");
    const std::string path = LayerCustom::databasePath();
    // Restored before the check, so a failure cannot leave the path changed for later tests.
    engine::FileUtils::get().setWritablePath(previous);
    EXPECT_EQ(path, "/data/data/com.brellix.zarvid/files/../databases/zarvid.sqlite");
}

TEST_F(LayerCustomTest, ShortensAMemoOnTheEnginesLabel)
{
    engine::LabelTTF* label = engine::LabelTTF::create("A memo far too long for its row", "ccb/fonts/GodoM.ttf", 24);
    if (!label)
        GTEST_SKIP() << "no TrueType font";
    std::string shortened = LayerCustom::setEllipsString("A memo far too long for its row", 70, label);
    EXPECT_EQ(shortened.substr(shortened.size() - 2), "..");
    // The two dots add 2 to the length, so staying below the original plus 2 proves that at least
    // one character was cut.
    EXPECT_LT(shortened.size(), std::string("A memo far too long for its row").size() + 2);
}

} // namespace
