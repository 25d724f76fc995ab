#pragma once

#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"
#include "engine/world/MaterialProperties.h"

namespace baize::engine {

class Camera;

// Where a camera's pass draws: the list and the height of its target in pixels (the draw list
// has its origin at the top-left, screens at the bottom-left).
struct WorldDrawContext {
    const Camera& camera;
    DrawList& list;
    float targetHeight = 0.0f;

    // A screen point (bottom-left origin) in draw-list coordinates.
    Vec2 ToDraw(Vector3 screen) const { return {screen.x, targetHeight - screen.y}; }
};

// The sorting layers by name, back to front; unknown names sort as "Default".
class SortingLayers {
public:
    static void Set(std::vector<std::string> names);
    static const std::vector<std::string>& Names();
    static int IndexOf(const std::string& name);
};

// Base of everything a camera draws in the world: sorted by sorting layer, then order, then
// from far to near.
class WorldRenderer : public Component {
public:
    const std::string& SortingLayerName() const { return sortingLayer_; }
    void SetSortingLayerName(std::string name) { sortingLayer_ = std::move(name); }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // The renderer's own material (its "_Color" tints what it draws).
    MaterialProperties& Material() { return material_; }
    const MaterialProperties& Material() const { return material_; }

    virtual void Draw(const WorldDrawContext& context) const = 0;

    // Active and enabled renderers of the scene that the camera sees, in drawing order.
    static std::vector<const WorldRenderer*> Visible(const Camera& camera);

private:
    std::string sortingLayer_ = "Default";
    int sortingOrder_ = 0;
    MaterialProperties material_;
};

}  // namespace baize::engine
