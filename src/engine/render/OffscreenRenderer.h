#pragma once

#include <cstdint>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/SdlDrawer.h"
#include "engine/render/SdlHandles.h"

namespace baize::engine {

class TextRasterizer;

// Draws with SDL's software renderer into a memory surface: no window, no driver, the same
// pixels on every machine. For screenshots and golden-image tests.
class OffscreenRenderer : public Renderer {
public:
    // text may be null (texts are then skipped); artDir holds the art files by sprite name.
    OffscreenRenderer(int width, int height, TextRasterizer* text,
                      std::string artDir = "resources");
    ~OffscreenRenderer() override;

    void Render(const DrawList& list) override;
    int Width() const override { return surface_->w; }
    int Height() const override { return surface_->h; }

    // Writes the last frame as a PNG, every write checked. False, with the reason in error, when
    // it cannot; a partly written file is removed.
    bool SaveScreenshot(const std::string& path, std::string* error = nullptr) const;
    // The last frame's pixel as RGBA bytes packed 0xRRGGBBAA.
    std::uint32_t PixelAt(int x, int y) const;
    SDL_Surface* Surface() const { return surface_.get(); }
    SpriteStore& Sprites() { return drawer_->Sprites(); }
    // The next frame is drawn in full, not only where it differs from the last.
    void Invalidate() { drawer_->Invalidate(); }
    // What the last frame drew again.
    const DirtyRegion& LastRegion() const { return drawer_->LastRegion(); }

private:
    SurfacePtr surface_;
    RendererPtr renderer_;
    std::unique_ptr<SdlDrawer> drawer_;
};

}  // namespace baize::engine
