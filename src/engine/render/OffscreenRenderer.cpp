#include "engine/render/OffscreenRenderer.h"

#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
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
    if (drawer_->Draw(list, clearColor_)) {
        SDL_RenderPresent(renderer_.get());
    }
}

bool OffscreenRenderer::SaveScreenshot(const std::string& path, std::string* error) const {
    auto fail = [&](const std::string& reason) {
        if (error) {
            *error = reason;
        }
        // No truncated image is left behind; a device (/dev/full) is not ours to remove.
        std::error_code ignored;
        if (std::filesystem::is_regular_file(path, ignored)) {
            std::filesystem::remove(path, ignored);
        }
        return false;
    };
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        const int opened = errno;
        if (error) {
            *error = std::strerror(opened);
        }
        return false;
    }
    // The file stays ours so every write is checked: a full disk shows only in the stream's
    // error flag or when the buffered bytes are flushed, and the image library looks at neither.
    SDL_RWops* stream = SDL_RWFromFP(file, SDL_FALSE);
    if (stream == nullptr) {
        const std::string reason = SDL_GetError();
        std::fclose(file);
        return fail(reason);
    }
    errno = 0;
    const bool encoded = IMG_SavePNG_RW(surface_.get(), stream, 1) == 0;
    const std::string encoderError = encoded ? "" : IMG_GetError();
    bool writeFailed = std::ferror(file) != 0;
    int reason = errno;  // of the failed write, if one failed
    if (std::fflush(file) != 0) {
        writeFailed = true;
        reason = errno;
    }
    if (std::fclose(file) != 0 && !writeFailed) {
        writeFailed = true;
        reason = errno;
    }
    if (!encoded) {
        return fail(encoderError);
    }
    if (writeFailed) {
        return fail(std::strerror(reason != 0 ? reason : EIO));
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
