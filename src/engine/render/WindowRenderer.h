#pragma once

#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/SdlDrawer.h"
#include "engine/render/SdlHandles.h"

namespace baize::engine {

class TextRasterizer;

// The desktop client's window: draws through an SDL renderer (accelerated when available, else
// software) and turns the window's events into InputEvents.
class WindowRenderer : public Renderer {
public:
    WindowRenderer(const std::string& title, int width, int height, TextRasterizer* text,
                   std::string artDir = "resources", bool software = false);
    ~WindowRenderer() override;

    void Render(const DrawList& list) override;
    void PumpEvents() override;
    int Width() const override;
    int Height() const override;
    float Dpi() const override;

    SpriteStore& Sprites() { return drawer_->Sprites(); }
    std::uint32_t WindowId() const;

    // One SDL event in our terms; false for events we do not forward.
    static bool Translate(const SDL_Event& event, std::uint32_t windowId, InputEvent& out);

private:
    WindowPtr window_;
    RendererPtr renderer_;
    std::unique_ptr<SdlDrawer> drawer_;
};

}  // namespace baize::engine
