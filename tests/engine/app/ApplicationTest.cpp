/*
 * Checks how locale variables map to a language and how the notification centre delivers posts.
 * Each locale row sets or clears all four variables before asking, so neither the shell nor an
 * earlier row can leak in. The notification tests share one process-wide centre and therefore
 * empty it first. Their listener records each delivery and can run a callback in the middle of a
 * post.
 */
#include "engine/app/Application.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/notify/NotificationCenter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The rows pin down an order of precedence: LANGUAGE, then LC_ALL, LC_MESSAGES and LANG. With
// German, Japanese and Korean in the last three, German wins. A LANGUAGE list such as pt_BR:en
// yields its first entry.
struct LocaleCase {
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    LanguageType expected;
};

// nullptr = unset.
const LocaleCase localeCases[] = {
    { nullptr, nullptr, nullptr, "ko_KR.UTF-8", LanguageType::Korean },
    { nullptr, nullptr, nullptr, "ja_JP.UTF-8", LanguageType::Japanese },
    { nullptr, nullptr, nullptr, "hu_HU", LanguageType::Hungarian },
    { nullptr, nullptr, nullptr, "fr_FR.UTF-8", LanguageType::French },
    { nullptr, nullptr, nullptr, "nl_NL.UTF-8", LanguageType::English }, // not a listed language
    { nullptr, nullptr, nullptr, "C", LanguageType::English },
    { nullptr, nullptr, nullptr, nullptr, LanguageType::English },
    { nullptr, nullptr, "ja_JP.UTF-8", "ko_KR.UTF-8", LanguageType::Japanese },
    { nullptr, "de_DE.UTF-8", "ja_JP.UTF-8", "ko_KR.UTF-8", LanguageType::German },
    { "pt_BR:en", nullptr, nullptr, "en_US.UTF-8", LanguageType::Portuguese },
    { "ko", nullptr, nullptr, "C", LanguageType::English }, // the C locale ignores LANGUAGE
    { "", nullptr, nullptr, "zh_CN.UTF-8", LanguageType::Chinese },
    { nullptr, "", nullptr, "ar_EG", LanguageType::Arabic },
};

class Locale : public ::testing::TestWithParam<LocaleCase> {
protected:
    // Null removes the variable, since setenv needs a real string. The final 1 makes setenv
    // overwrite a value that is already there.
    static void set(const char* name, const char* value)
    {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
};

TEST_P(Locale, MapsToTheAppsLanguage)
{
    const LocaleCase& c = GetParam();
    set("LANGUAGE", c.language);
    set("LC_ALL", c.lcAll);
    set("LC_MESSAGES", c.lcMessages);
    set("LANG", c.lang);
    EXPECT_EQ(Application::languageFromEnvironment(), c.expected) << (c.lang ? c.lang : "(unset)");
}

INSTANTIATE_TEST_SUITE_P(Engine, Locale, ::testing::ValuesIn(localeCases));

struct Listener : Ref {
    void heard(Ref* object)
    {
        // A post without an object, or with one that is not a String, still adds an entry, an
        // empty one. An empty list therefore means that the listener was not called at all.
        auto* text = dynamic_cast<String*>(object);
        heardTexts.push_back(text ? text->text() : "");
        // Runs after the text is recorded, so a callback that changes the observers cannot lose
        // this delivery.
        if (onHeard)
            onHeard();
    }
    std::vector<std::string> heardTexts;
    std::function<void()> onHeard;
};

TEST(Notifications, ObserversHearTheirNameAndCanLeaveDuringAPost)
{
    auto& centre = NotificationCenter::get();
    centre.removeEverything();
    RefPtr<Listener> a = RefPtr<Listener>::adopt(new Listener);
    RefPtr<Listener> b = RefPtr<Listener>::adopt(new Listener);
    // Registration order matters: a has to hear the post first for its callback to remove b before
    // b's turn comes.
    centre.addObserver(a.get(), selectorRef(&Listener::heard), "main");
    centre.addObserver(b.get(), selectorRef(&Listener::heard), "main");
    centre.addObserver(b.get(), selectorRef(&Listener::heard), "other");
    a->onHeard = [&] { centre.removeAllObservers(b.get()); };
    RefPtr<String> payload = RefPtr<String>::adopt(new String("notify"));
    centre.postNotification("main", payload.get());
    EXPECT_EQ(a->heardTexts, (std::vector<std::string> { "notify" }));
    EXPECT_TRUE(b->heardTexts.empty());
    centre.postNotification("other");
    EXPECT_TRUE(b->heardTexts.empty());
    // The return value counts removed registrations. Only a's is left, because b lost both of its
    // own, under "main" and "other", during the first post.
    EXPECT_EQ(centre.removeAllObservers(a.get()), 1);
    EXPECT_EQ(centre.observerCount(), 0u);
}

TEST(Notifications, AnObserverDestroyedWithoutLeavingHearsNothingMore)
{
    auto& centre = NotificationCenter::get();
    centre.removeEverything();
    RefPtr<Listener> gone = RefPtr<Listener>::adopt(new Listener);
    RefPtr<Listener> stays = RefPtr<Listener>::adopt(new Listener);
    centre.addObserver(gone.get(), selectorRef(&Listener::heard), "main");
    centre.addObserver(stays.get(), selectorRef(&Listener::heard), "main");
    // Drops the only strong reference, since the centre's registration does not keep an observer
    // alive. The entry is still there when the post goes out and has to be passed over.
    gone = nullptr;
    RefPtr<String> payload = RefPtr<String>::adopt(new String("title"));
    centre.postNotification("main", payload.get());
    EXPECT_EQ(stays->heardTexts, (std::vector<std::string> { "title" }));
    centre.removeEverything();
}

} // namespace
