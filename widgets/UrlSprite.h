#pragma once
// A sprite whose picture is downloaded from an http or https URL when it is created.

#include "engine/scene/Sprite.h"

class UrlSprite : public engine::Sprite {
public:
    // Blocks until the download ends. Null for a URL of more than 299 bytes,
    // another scheme than http or https, a failed transfer or a file that is
    // not a picture. Every download overwrites writable folder +
    // "temp_profile.jpg"; pictures are cached by that path, so a later sprite
    // shows the cached picture until its texture is removed from the cache.
    static UrlSprite* create(const char* url);
    ~UrlSprite() override;

    static std::string temporaryPath();
};
