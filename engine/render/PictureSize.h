#pragma once
// The size a PNG or JPEG gives in its header, read before anything is decoded:
// a few bytes can claim a picture of gigabytes, which the decoder would allocate.

struct SDL_RWops;

namespace engine {

// More than any picture of the app needs, and what GL ES devices commonly take as a texture.
constexpr long mostPictureSide = 4096;

// Reads from the file's position and goes back to it. False when there is no PNG
// header or no JPEG frame header before the image data.
bool readPictureSize(SDL_RWops* file, long& width, long& height);

} // namespace engine
