/*
 * Checks which audio drivers SDL would try, and in what order, once the engine has prepared its
 * list. Both tests read the result through SDL's hint, one with the environment variable absent
 * and one with it set after the preparation.
 */
#include "engine/audio/AudioDrivers.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using engine::AudioDrivers;

namespace {

// SDL_AUDIODRIVER as it was, put back at the end: the other sound tests run on SDL's dummy driver.
class SavedDriverVariable {
public:
    SavedDriverVariable()
    {
        // Copied at once, because a later setenv may invalidate the pointer from getenv.
        if (const char* value = std::getenv("SDL_AUDIODRIVER"))
            m_value = value;
    }
    ~SavedDriverVariable()
    {
        if (m_value)
            setenv("SDL_AUDIODRIVER", m_value->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
    SavedDriverVariable(const SavedDriverVariable&) = delete;
    SavedDriverVariable& operator=(const SavedDriverVariable&) = delete;

private:
    // Empty means that the variable was unset, which differs from set to an empty string.
    std::optional<std::string> m_value;
};

std::vector<std::string> driversTried()
{
    std::vector<std::string> drivers;
    const char* hint = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    // A hint that is not set gives an empty list.
    std::istringstream list(hint ? hint : "");
    for (std::string name; std::getline(list, name, ',');)
        drivers.push_back(name);
    return drivers;
}

} // namespace

TEST(AudioDriversTest, SoundServersComeBeforeAlsaAndNoDriverThatOnlyPretends)
{
    SavedDriverVariable saved;
    unsetenv("SDL_AUDIODRIVER");
    AudioDrivers::prepare();
    const std::vector<std::string> drivers = driversTried();
    // A name that is not listed gets the list's size as its place. The same number thus proves
    // absence below, and a missing sound server would fail the comparison with alsa.
    auto place = [&](const std::string& name) { return std::find(drivers.begin(), drivers.end(), name) - drivers.begin(); };
    const auto alsa = place("alsa");
    ASSERT_LT(alsa, static_cast<long>(drivers.size()));
    EXPECT_LT(place("pulseaudio"), alsa);
    EXPECT_LT(place("pipewire"), alsa);
    // A driver that opens without a device would hide the missing one: the ring would look audible.
    EXPECT_EQ(place("dummy"), static_cast<long>(drivers.size()));
    EXPECT_EQ(place("disk"), static_cast<long>(drivers.size()));
}

TEST(AudioDriversTest, ADriverNamedInTheEnvironmentStillWins)
{
    SavedDriverVariable saved;
    AudioDrivers::prepare();
    // Set after prepare on purpose: SDL lets the variable beat a hint of less than override
    // priority.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(driversTried(), std::vector<std::string> { "dummy" });
}
