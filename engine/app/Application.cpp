/*
 * Keeps track of the one application object, turns the result of the launch hook into an exit code
 * and picks the user's language from the environment. The language path goes from the locale
 * variables to one locale string, then to its leading letters and a table of known codes. Whatever
 * the table does not know ends as English.
 */
#include "engine/app/Application.h"

#include <cctype>
#include <cstdlib>

namespace engine {

namespace {
// A static inside a function is ready at first use, even when the application is itself a global
// built before this file's globals.
Application*& instance()
{
    static Application* application = nullptr;
    return application;
}
}

Application* Application::get()
{
    return instance();
}

Application::Application()
{
    instance() = this;
}

// Clears the pointer only if it is still this object, so that a later application that took its
// place stays registered.
Application::~Application()
{
    if (instance() == this)
        instance() = nullptr;
}

int Application::run()
{
    return applicationDidFinishLaunching() ? 0 : 1;
}

LanguageType Application::getCurrentLanguage() const
{
    return languageFromEnvironment();
}

// With LANG=de_DE.UTF-8 and LANGUAGE=fr the result is French; with LC_ALL=C the same LANGUAGE is
// passed over and the result is English. Empty variables count as unset.
LanguageType Application::languageFromEnvironment()
{
    const char* lcAll = std::getenv("LC_ALL");
    const char* lcMessages = std::getenv("LC_MESSAGES");
    const char* lang = std::getenv("LANG");
    // LANGUAGE is a list of preferences, but gettext ignores it under the C locale.
    const char* effective = (lcAll && *lcAll) ? lcAll : (lcMessages && *lcMessages) ? lcMessages : lang;
    bool cLocale = !effective || !*effective || std::string(effective) == "C" || std::string(effective) == "POSIX";
    if (const char* language = std::getenv("LANGUAGE"); language && *language && !cLocale)
        return languageFromLocale(language);
    if (effective && *effective)
        return languageFromLocale(effective);
    return LanguageType::English;
}

// Takes letters up to the first other character, in lower case: "pt_BR:en" gives "pt", so of a
// list only the first entry counts.
LanguageType Application::languageFromLocale(const std::string& locale)
{
    std::string code;
    for (char c : locale) {
        // isalpha is undefined for negative values, which a plain char can have for bytes above
        // 127, so the cast is needed.
        if (!std::isalpha(static_cast<unsigned char>(c)))
            break;
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    if (code == "zh")
        return LanguageType::Chinese;
    if (code == "fr")
        return LanguageType::French;
    if (code == "it")
        return LanguageType::Italian;
    if (code == "de")
        return LanguageType::German;
    if (code == "es")
        return LanguageType::Spanish;
    if (code == "ru")
        return LanguageType::Russian;
    if (code == "ko")
        return LanguageType::Korean;
    if (code == "ja")
        return LanguageType::Japanese;
    if (code == "hu")
        return LanguageType::Hungarian;
    if (code == "pt")
        return LanguageType::Portuguese;
    if (code == "ar")
        return LanguageType::Arabic;
    return LanguageType::English;
}

} // namespace engine
