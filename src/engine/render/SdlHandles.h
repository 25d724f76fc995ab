/*
 * Ties each SDL object to the SDL call that frees it, so a handle releases its object on scope
 * exit, reset or reassignment, and early returns need no cleanup code.
 */
#pragma once

#include <SDL.h>

#include <memory>

namespace baize::engine {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct TextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;

// A blank 32-bit surface with straight alpha, the one pixel format all our drawing uses.
inline SurfacePtr MakeRgbaSurface(int width, int height) {
    // Null when SDL cannot allocate it, so test the result before use. Bytes lie in R, G, B, A
    // order on any endianness.
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
}

}  // namespace baize::engine
