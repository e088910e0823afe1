// The input is the file kept as the person's character picture: the data folder
// may hold any bytes under that name, and the ringing screen loads it through the
// texture cache as it loads every picture. Decoding needs no GL context.

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/PictureSize.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"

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
    return fuzz::scratchFolder("picture");
}

// Where the ringing screen looks for a chosen picture, by the app's own path.
const std::string picture = "/sdcard/.tovilo_alarm/fuzz.png";

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::error_code error;
    std::filesystem::create_directories(root() + "/sdcard/.tovilo_alarm", error);
    engine::FileUtils::get().setDeviceRoot(root() + "/sdcard/");
    engine::setLogSink([](engine::LogPriority, const std::string&, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = engine::FileUtils::get().fullPathForFilename(picture);
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }

    auto& cache = engine::TextureCache::get();
    if (engine::Texture2D* texture = cache.addImage(picture)) {
        const int wide = texture->getPixelsWide();
        const int high = texture->getPixelsHigh();
        // What the header check let through is what the decoder made: no larger picture.
        if (wide <= 0 || high <= 0 || wide > engine::mostPictureSide || high > engine::mostPictureSide
            || texture->getPixels().size() != static_cast<std::size_t>(wide) * static_cast<std::size_t>(high) * 4)
            __builtin_trap();
        const engine::Size shown = texture->getContentSize();
        if (!engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, shown.width, shown.height)))
            __builtin_trap();
        // A lost GL context reads the file again: the same bytes must give the same picture.
        const auto first = texture->getPixels();
        if (!texture->reload() || texture->getPixels() != first || texture->getPixelsWide() != wide
            || texture->getPixelsHigh() != high)
            __builtin_trap();
    }
    cache.removeTextureForKey(picture);
    engine::AutoreleasePool::current().drain();
    return 0;
}
