#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DirtyRegion.h"
#include "engine/render/DrawList.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/SpriteStore.h"

namespace baize::engine {

class TextRasterizer;

// Executes draw lists on an SDL renderer; shared by the offscreen and the window backends.
// Text textures are cached while they are drawn every frame and dropped when a frame skips them.
// The target keeps the last frame: a frame that differs from it in a few places is drawn again
// only there (Partial), or, where the target does not keep its pixels, in full (Whole); a frame
// equal to the last is not drawn at all.
class SdlDrawer {
public:
    enum class Redraw { Partial, Whole };

    SdlDrawer(SDL_Renderer* renderer, TextRasterizer* text, std::string artDir,
              Redraw redraw = Redraw::Partial);

    // False when the frame equals the last one drawn, so the target already shows it.
    bool Draw(const DrawList& list, const Color& clear);
    // The target's pixels are lost or unknown (a window exposed or resized): draw all next time.
    void Invalidate() { kept_ = false; }
    // What the last Draw did, for tests and benchmarks: nothing, part, or all of the target.
    const DirtyRegion& LastRegion() const { return region_; }

    SpriteStore& Sprites() { return sprites_; }
    std::size_t CachedTexts() const { return texts_.size(); }

private:
    struct CachedText {
        TexturePtr texture;
        int width = 0;
        int height = 0;
        std::uint64_t frame = 0;
    };
    // A command of the frame with the screen area it may touch.
    struct Prepared {
        RectF area;
        // Its pixels depend on the clip it is drawn under (a scaled copy not made beforehand), so
        // a partial redraw must hold all of it.
        bool wholeOnly = false;
        bool textMade = false;
    };

    struct Prescaled {
        TexturePtr texture;
        std::uint64_t frame = 0;
        std::uint64_t sprites = 0;  // the sprite store's version it was made from
    };

    Prepared Prepare(const DrawCommand& command);
    // A scaled copy made once at its size on screen with the renderer's own scaling, where
    // drawing that picture unscaled leaves exactly the scaled copy's pixels: then it does so under
    // any clip, and costs a plain copy. Null where that would not hold (and for whole redraws);
    // dst receives where it goes.
    SDL_Texture* PrescaledCopy(const SpriteDraw& s, const std::optional<RectF>& clip,
                               SDL_Rect* dst);
    // Sets the command's clip, within a rectangle when one is given; false when nothing is left.
    bool ApplyClip(const DrawCommand& command, const SDL_Rect* within);
    CachedText* Text(const TextDraw& t, bool* made);
    SDL_FRect TextRect(const TextDraw& t, const CachedText& cached) const;

    void Execute(const DrawCommand& command);
    void DrawFillRect(const FillRectCommand& c);
    void DrawOutlineRect(const OutlineRectCommand& c);
    void DrawLine(const LineCommand& c);
    void DrawCircle(const CircleCommand& c);
    void DrawFan(const TriangleFanCommand& c);
    void DrawSprite(const SpriteDraw& s, const std::optional<RectF>& clip);
    void DrawText(const TextDraw& t);
    void DrawMesh(const MeshCommand& m);

    SDL_Renderer* renderer_;
    TextRasterizer* text_;
    SpriteStore sprites_;
    std::unordered_map<std::string, CachedText> texts_;
    std::unordered_map<std::string, Prescaled> prescaled_;
    std::uint64_t frame_ = 0;
    Redraw redraw_;
    // The last frame drawn, in drawing order, with the areas of its commands.
    std::vector<DrawCommand> last_;
    std::vector<RectF> lastAreas_;
    Color lastClear_;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
    std::uint64_t lastSprites_ = 0;
    bool kept_ = false;
    DirtyRegion region_{0, 0};
};

}  // namespace baize::engine
