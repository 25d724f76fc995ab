/*
 * Decides which renderers a camera draws and in what order. The sorting layers are one list of
 * names shared by the whole program, and a name's position in it is its rank. Visible walks the
 * camera's scene, looks up that rank for each renderer that passes the filters, and sorts the
 * result back to front.
 */
#include "engine/world/WorldRenderer.h"

#include <algorithm>
#include <tuple>

#include "engine/scene/Scene.h"
#include "engine/world/Camera.h"

namespace baize::engine {
namespace {

std::vector<std::string>& LayerNames() {
    static std::vector<std::string> names{"Default"};
    return names;
}

}  // namespace

void SortingLayers::Set(std::vector<std::string> names) {
    // Keeps "Default" in the list at all times, which IndexOf needs for its fallback. When the
    // caller leaves it out it goes in front, so it is drawn behind the other layers.
    if (std::find(names.begin(), names.end(), "Default") == names.end()) {
        names.insert(names.begin(), "Default");
    }
    LayerNames() = std::move(names);
}

const std::vector<std::string>& SortingLayers::Names() {
    return LayerNames();
}

int SortingLayers::IndexOf(const std::string& name) {
    const auto& names = LayerNames();
    auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) {
        it = std::find(names.begin(), names.end(), "Default");
    }
    return static_cast<int>(it - names.begin());
}

std::vector<const WorldRenderer*> WorldRenderer::Visible(const Camera& camera) {
    struct Entry {
        const WorldRenderer* renderer;
        int layer;
        int order;
        float depth;
    };
    std::vector<Entry> entries;
    const LayerMask mask = camera.CullingMask();
    const Vector3 cameraPosition = camera.Object().Position();
    camera.GetScene().ForEachObject([&](SceneObject& o) {
        // The range test comes before LayerBit, so that is called just for layers 0 to 31.
        if (!o.ActiveInHierarchy() || o.Layer() < 0 || o.Layer() > 31 ||
            (mask & LayerBit(o.Layer())) == 0) {
            return;
        }
        for (const WorldRenderer* r : o.GetComponents<WorldRenderer>()) {
            if (r->Enabled()) {
                entries.push_back({r, SortingLayers::IndexOf(r->SortingLayerName()),
                                   r->SortingOrder(), o.Position().z - cameraPosition.z});
            }
        }
    });
    // Stable, so renderers equal in layer, order and depth keep the order in which the scene walk
    // found them. Depths 10 and 2 compare as -10 and -2, which puts the one at 10 first.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // Farther first, so nearer renderers are drawn over them.
        return std::make_tuple(a.layer, a.order, -a.depth) <
               std::make_tuple(b.layer, b.order, -b.depth);
    });
    std::vector<const WorldRenderer*> out;
    out.reserve(entries.size());
    for (const Entry& e : entries) {
        out.push_back(e.renderer);
    }
    return out;
}

}  // namespace baize::engine
