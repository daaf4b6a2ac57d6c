/*
 * Saves a surface by converting a copy to RGBA bytes for the PNG writer, and reports failures
 * through SDL's error string and a result of -1.
 */
#include <SDL_image.h>

#include "engine/platform/web/png_file.h"

extern "C" int IMG_SavePNG(SDL_Surface* surface, const char* file) {
    if (!surface || !file) return SDL_SetError("IMG_SavePNG: no surface or file");
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return -1;
    SDL_LockSurface(rgba);
    // The pitch goes along because SDL may pad rows beyond width * 4 bytes.
    auto failure = engine::platform::web::WritePngFile(file, rgba->w, rgba->h, static_cast<const uint8_t*>(rgba->pixels),
                                                       rgba->pitch);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return failure ? SDL_SetError("%s", failure->c_str()) : 0;
}
