#include "engine/render/OffscreenRenderer.h"

#include <SDL_image.h>

#include <stdexcept>

namespace baize::engine {

OffscreenRenderer::OffscreenRenderer(int width, int height, TextRasterizer* text,
                                     std::string artDir) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("offscreen renderer needs a positive size");
    }
    surface_ = MakeRgbaSurface(width, height);
    if (!surface_) {
        throw std::runtime_error(std::string("offscreen surface failed: ") + SDL_GetError());
    }
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) {
        throw std::runtime_error(std::string("software renderer failed: ") + SDL_GetError());
    }
    drawer_ = std::make_unique<SdlDrawer>(renderer_.get(), text, std::move(artDir));
}

OffscreenRenderer::~OffscreenRenderer() {
    drawer_.reset();  // its textures belong to the renderer
    renderer_.reset();
}

void OffscreenRenderer::Render(const DrawList& list) {
    drawer_->Draw(list, clearColor_);
    SDL_RenderPresent(renderer_.get());
}

bool OffscreenRenderer::SaveScreenshot(const std::string& path, std::string* error) const {
    if (IMG_SavePNG(surface_.get(), path.c_str()) != 0) {
        if (error) {
            *error = std::string("screenshot not written: ") + IMG_GetError();
        }
        return false;
    }
    return true;
}

std::uint32_t OffscreenRenderer::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) {
        return 0;
    }
    const auto* p =
        static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

}  // namespace baize::engine
