#pragma once
// The one part of SDL_image the render area uses, for the browser build, which has
// libpng but no SDL_image: saving a surface as a PNG file (sdl_image.cpp).
#include <SDL.h>

extern "C" int IMG_SavePNG(SDL_Surface* surface, const char* file);
#define IMG_GetError SDL_GetError
