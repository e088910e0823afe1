#pragma once
// A sprite whose picture is downloaded from an http or https URL when it is created.

#include "engine/scene/Sprite.h"

class UrlSprite : public engine::Sprite {
public:
    // Blocks until the download ends, for at most transferTimeLimitMilliseconds.
    // Null for a URL of more than 299 bytes, another scheme than http or https,
    // a failed or too slow transfer, a resource above maximumBytes (refused by
    // its Content-Length or once the bytes pass it) or a file that is not a
    // picture; the file is then deleted and no cached picture stands in for it.
    // Every download overwrites writable folder + "temp_profile.jpg"; pictures
    // are cached by that path, so a later good download shows the cached
    // picture until its texture is removed from the cache.
    static UrlSprite* create(const char* url);

    // A character picture is far below this; anything larger is not one.
    static constexpr long long maximumBytes = 4LL * 1024 * 1024;
    static constexpr long transferTimeLimitMilliseconds = 3000;
    ~UrlSprite() override;

    static std::string temporaryPath();
};
