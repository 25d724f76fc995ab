#pragma once

#include <map>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"

namespace baize::engine {

class Camera;
class Scene;
struct CanvasBatch;

using RenderTargetMap = std::map<std::string, RenderTargetImage>;

// Turns a scene into a frame's draw list: cameras that draw into render textures first, then the
// screen cameras by depth (background, world renderers, their canvases), then the overlay
// canvases by sorting order. Kept camera captures count as render textures by their name.
class SceneDrawer {
public:
    // Material vectors of an interface graphic's clip rectangle: two world corners, x and y.
    static constexpr const char* kClipRectLeftTop = "_ClipRectLeftTop";
    static constexpr const char* kClipRectRightBottom = "_ClipRectRightBottom";

    void Draw(const Scene& scene, DrawList& list, int screenWidth, int screenHeight);

    // What each render-texture camera drew in the last frame, by texture name.
    const RenderTargetMap& RenderTargets() const { return targets_; }

    // One camera's picture (background, world renderers, its canvases) into a list for a target
    // targetHeight pixels high; raw images in it show the given render textures.
    static void DrawCamera(const Scene& scene, const Camera& camera, DrawList& list,
                           float targetHeight, const RenderTargetMap* targets);

private:
    static void DrawBatch(const CanvasBatch& batch, DrawList& list, float targetHeight,
                          const RenderTargetMap* targets);

    RenderTargetMap targets_;
};

}  // namespace baize::engine
