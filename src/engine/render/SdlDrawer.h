#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/render/DrawList.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/SpriteStore.h"

namespace baize::engine {

class TextRasterizer;

// Executes draw lists on an SDL renderer; shared by the offscreen and the window backends.
// Text textures are cached while they are drawn every frame and dropped when a frame skips them.
class SdlDrawer {
public:
    SdlDrawer(SDL_Renderer* renderer, TextRasterizer* text, std::string artDir);

    void Draw(const DrawList& list, const Color& clear);
    SpriteStore& Sprites() { return sprites_; }
    std::size_t CachedTexts() const { return texts_.size(); }

private:
    struct CachedText {
        TexturePtr texture;
        int width = 0;
        int height = 0;
        std::uint64_t frame = 0;
    };

    void Execute(const DrawCommand& command);
    void DrawFillRect(const FillRectCommand& c);
    void DrawOutlineRect(const OutlineRectCommand& c);
    void DrawLine(const LineCommand& c);
    void DrawCircle(const CircleCommand& c);
    void DrawFan(const TriangleFanCommand& c);
    void DrawSprite(const SpriteDraw& s);
    void DrawText(const TextDraw& t);
    void DrawMesh(const MeshCommand& m);

    SDL_Renderer* renderer_;
    TextRasterizer* text_;
    SpriteStore sprites_;
    std::unordered_map<std::string, CachedText> texts_;
    std::uint64_t frame_ = 0;
};

}  // namespace baize::engine
