#pragma once
// The application object: the launch and lifecycle hooks and the system language.

#include <string>

namespace engine {

enum class LanguageType {
    English,
    Chinese,
    French,
    Italian,
    German,
    Spanish,
    Russian,
    Korean,
    Japanese,
    Hungarian,
    Portuguese,
    Arabic,
};

class Application {
public:
    // The one application object, or null before it is made.
    static Application* get();
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Calls the launch hook; the shell then drives the frames.
    int run();

    // From LANGUAGE, LC_ALL, LC_MESSAGES, LANG in that order (the first set,
    // non-empty one); a language not listed above, or none, is English.
    LanguageType getCurrentLanguage() const;
    static LanguageType languageFromEnvironment();
    // "ko_KR.UTF-8", "ja", "pt_BR:en" ... ; "C" and "POSIX" are English.
    static LanguageType languageFromLocale(const std::string& locale);
};

} // namespace engine
