#pragma once

#include <map>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"

namespace baize::engine {

class Camera;
class Scene;
struct CanvasBatch;

// Turns a scene into a frame's draw list: cameras that draw into render textures first, then the
// screen cameras by depth (background, world renderers, their canvases), then the overlay
// canvases by sorting order.
class SceneDrawer {
public:
    void Draw(const Scene& scene, DrawList& list, int screenWidth, int screenHeight);

    // What each render-texture camera drew in the last frame, by texture name.
    const std::map<std::string, RenderTargetImage>& RenderTargets() const { return targets_; }

private:
    void DrawCamera(const Scene& scene, const Camera& camera, DrawList& list, float targetHeight);
    void DrawBatch(const CanvasBatch& batch, DrawList& list, float targetHeight);

    std::map<std::string, RenderTargetImage> targets_;
};

}  // namespace baize::engine
