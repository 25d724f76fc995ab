#pragma once

#include <vector>

#include "engine/scene/Vector.h"
#include "engine/ui/EventInterfaces.h"

namespace baize::engine {

class Camera;
class Canvas;
class Graphic;
class Scene;
class SceneObject;

// One graphic as the frame draws it.
struct UiElement {
    Graphic* graphic = nullptr;
    float alpha = 1.0f;                     // canvas groups above it
    bool blocksRaycasts = true;             // canvas groups above it
    bool drawn = true;                      // false for a mask's hidden graphic
    std::vector<const SceneObject*> masks;  // clipping ancestors, outermost first
};

// The graphics of one canvas (or of a nested canvas with its own sorting), back to front.
struct CanvasBatch {
    Canvas* root = nullptr;
    int sortingOrder = 0;
    std::vector<UiElement> elements;
};

// The interface of a frame: canvases brought up to date, and their graphics in drawing order.
class UiFrame {
public:
    // Refreshes every root canvas (scale, screen rectangle) and runs its layout.
    static void Refresh(const Scene& scene);

    // The batches of a root canvas, sorted by sorting order.
    static std::vector<CanvasBatch> Collect(Canvas& root);
    // Batches a camera draws (camera and world canvases that name it), back to front.
    static std::vector<CanvasBatch> CameraBatches(const Scene& scene, const Camera& camera);
    // Batches drawn over everything (overlays, camera canvases without a camera).
    static std::vector<CanvasBatch> OverlayBatches(const Scene& scene);
    // Everything drawn on the screen this frame, back to front (render-texture cameras left out).
    static std::vector<CanvasBatch> ScreenBatches(const Scene& scene);

    // Every raycast target under the point, front-most first. Only canvases with a
    // GraphicRaycaster take part; canvas groups that do not block raycasts let it through.
    static std::vector<RaycastResult> RaycastAll(const Scene& scene, Vector2 screen);
};

}  // namespace baize::engine
