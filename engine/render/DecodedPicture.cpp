/*
 * Decodes a PNG or JPEG file into four-byte RGBA pixels and pairs them with a stamp of the file's
 * size and time. Type and dimensions are checked on the open stream before a decoder runs. A
 * failure comes back as a picture that is not ok, with its error text set.
 */
#include "engine/render/DecodedPicture.h"

#include "engine/render/PictureSize.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

namespace engine {

FileStamp FileStamp::of(const std::string& path)
{
    // Any failure returns the default stamp, so two stamps of a missing file compare equal.
    FileStamp stamp;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        return stamp;
    const auto modified = std::filesystem::last_write_time(path, error);
    if (error)
        return stamp;
    stamp.exists = true;
    stamp.size = size;
    stamp.modified = static_cast<std::int64_t>(modified.time_since_epoch().count());
    return stamp;
}

void DecodedPicture::prepareReaders()
{
    static const bool prepared = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) != 0;
    (void)prepared;
}

DecodedPicture DecodedPicture::read(const std::string& path)
{
    DecodedPicture picture;
    // Stamped before the file is opened: if it is replaced meanwhile, the older stamp differs from
    // a later one and the change is noticed.
    picture.m_stamp = FileStamp::of(path);
    SDL_RWops* file = path.empty() ? nullptr : SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        picture.m_error = path.empty() ? "no file name" : IMG_GetError();
        return picture;
    }
    SDL_Surface* loaded = nullptr;
    const bool png = IMG_isPNG(file) != 0;
    const bool jpeg = !png && IMG_isJPG(file) != 0;
    long wide = 0;
    long high = 0;
    if (!png && !jpeg)
        IMG_SetError("neither PNG nor JPEG");
    else if (!readPictureSize(file, wide, high) || wide > mostPictureSide || high > mostPictureSide)
        IMG_SetError("more than %ld pixels a side, or no size", mostPictureSide);
    else
        loaded = png ? IMG_LoadPNG_RW(file) : IMG_LoadJPG_RW(file);
    SDL_RWclose(file);
    if (!loaded) {
        picture.m_error = IMG_GetError();
        return picture;
    }
    // A PNG with an alpha channel comes as bytes R, G, B, A already: taken as it is. Anything
    // else (grey, palette, RGB, JPEG) goes through one conversion.
    SDL_Surface* rgba = loaded;
    // On a little-endian machine ABGR8888 lies in memory as R, G, B, A. A colour key or RLE
    // surface is converted too, since its pixels alone do not hold the final picture.
    if (loaded->format->format != SDL_PIXELFORMAT_ABGR8888 || SDL_HasColorKey(loaded) || SDL_HasSurfaceRLE(loaded)) {
        rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(loaded);
        if (!rgba) {
            picture.m_error = SDL_GetError();
            return picture;
        }
    }
    picture.m_width = rgba->w;
    picture.m_height = rgba->h;
    picture.m_pixels = PixelBuffer::adoptSurface(rgba);
    picture.m_ok = true;
    return picture;
}

} // namespace engine
