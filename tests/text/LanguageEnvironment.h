/*
 * The constructor records four locale variables, use() clears them and sets LANG alone, and the
 * destructor restores the recorded state.
 */
#pragma once
// Sets the phone's language for a test through the locale variables, and puts them back afterwards.

#include <array>
#include <cstdlib>
#include <optional>
#include <string>

class LanguageEnvironment {
public:
    LanguageEnvironment()
    {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (const char* value = std::getenv(names[i]))
                saved[i] = value;
        }
    }
    ~LanguageEnvironment()
    {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (saved[i])
                setenv(names[i], saved[i]->c_str(), 1);
            else
                unsetenv(names[i]);
        }
    }
    LanguageEnvironment(const LanguageEnvironment&) = delete;
    LanguageEnvironment& operator=(const LanguageEnvironment&) = delete;

    void use(const std::string& locale)
    {
        // The other three take precedence over LANG, so one inherited from the machine would hide
        // the requested locale.
        for (const char* name : names)
            unsetenv(name);
        setenv("LANG", locale.c_str(), 1);
    }

private:
    static constexpr std::array<const char*, 4> names = { "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG" };
    // An empty optional means the variable was not set, which is different from set to an empty
    // text.
    std::array<std::optional<std::string>, 4> saved;
};
