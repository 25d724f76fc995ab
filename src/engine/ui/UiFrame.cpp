/*
 * Flattens the canvases of a scene into batches of UI elements in drawing order, and hit-tests a
 * screen point against them. Walk descends one canvas tree and records each enabled graphic with
 * the alpha, raycast blocking and masks it inherits. Collect sorts the batches of one root canvas,
 * CameraBatches and OverlayBatches merge those of several, and ScreenBatches joins everything
 * shown on screen. RaycastAll reads that same list backwards, so hits come out topmost first and
 * agree with the drawing order.
 */
#include "engine/ui/UiFrame.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiGeometry.h"

namespace baize::engine {
namespace {

struct WalkState {
    float alpha = 1.0f;
    bool blocks = true;
    bool ignoredParents = false;
    std::vector<const SceneObject*> masks;
};

// Visits parents before children and siblings in order, so later elements lie on top. state is
// passed by value: what a child's groups and masks change reaches its own subtree but not its
// siblings.
void Walk(SceneObject& object, WalkState state, CanvasBatch& batch, std::vector<CanvasBatch>& out,
          bool isRoot) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (!isRoot) {
        if (auto* nested = object.GetComponent<Canvas>();
            nested && nested->Enabled() && nested->OverrideSorting()) {
            // A nested canvas that overrides sorting gets its own batch but keeps the root canvas
            // and the inherited alpha and masks. Passing isRoot as true stops the call from
            // finding the same canvas again and recursing forever.
            CanvasBatch own{batch.root, nested->SortingOrder(), {}};
            Walk(object, state, own, out, true);
            out.push_back(std::move(own));
            return;
        }
    }
    for (const CanvasGroup* g : object.GetComponents<CanvasGroup>()) {
        if (!g->Enabled()) {
            continue;
        }
        // Alphas multiply down the tree: 0.5 within 0.5 gives 0.25. A group that ignores its
        // parents restarts from 1 and gives 0.5.
        if (g->IgnoreParentGroups()) {
            state.alpha = 1.0f;
            state.blocks = true;
        }
        state.alpha *= g->Alpha();
        state.blocks = state.blocks && g->BlocksRaycasts();
    }
    const Mask* mask = object.GetComponent<Mask>();
    const bool masking = mask && mask->Enabled();
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (!graphic->Enabled()) {
            continue;
        }
        UiElement e{graphic, state.alpha, state.blocks, true, state.masks};
        if (masking) {
            // A hidden mask graphic is still added as an element, with drawn set to false, so it
            // can still take raycasts.
            e.drawn = mask->ShowMaskGraphic();
            e.masks.push_back(&object);
        }
        batch.elements.push_back(std::move(e));
    }
    if (masking) {
        // Pushed after the object's own graphics, which added the mask to their own lists above;
        // from here on it applies to the children.
        state.masks.push_back(&object);
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        Walk(object.Child(i), state, batch, out, false);
    }
}

bool DrawsOnScreenOf(const Canvas& canvas, const Camera& camera) {
    return canvas.Mode() != Canvas::RenderMode::ScreenSpaceOverlay &&
           canvas.WorldCamera() == &camera;
}

void SortBatches(std::vector<CanvasBatch>& batches) {
    // The sort must be stable: batches with equal sorting order keep the order in which they were
    // collected.
    std::stable_sort(
        batches.begin(), batches.end(),
        [](const CanvasBatch& a, const CanvasBatch& b) { return a.sortingOrder < b.sortingOrder; });
}

bool InsideMasks(const UiElement& e, Vector2 screen) {
    for (const SceneObject* m : e.masks) {
        if (!UiGeometry::RectangleContainsScreenPoint(*m, screen)) {
            return false;
        }
    }
    return true;
}

}  // namespace

void UiFrame::Refresh(const Scene& scene) {
    for (Canvas* c : Canvas::RootCanvases(scene)) {
        c->Refresh();
        LayoutRebuilder::Rebuild(c->Object());
    }
}

std::vector<CanvasBatch> UiFrame::Collect(Canvas& root) {
    std::vector<CanvasBatch> out;
    CanvasBatch main{&root, root.SortingOrder(), {}};
    Walk(root.Object(), WalkState{}, main, out, true);
    // The root's batch goes in front so that nested canvases with the same sorting order stay
    // above it. With root 0 and nested 0 and -1, the result is -1, root, nested 0.
    out.insert(out.begin(), std::move(main));
    SortBatches(out);
    return out;
}

std::vector<CanvasBatch> UiFrame::CameraBatches(const Scene& scene, const Camera& camera) {
    std::vector<CanvasBatch> out;
    for (Canvas* c : Canvas::RootCanvases(scene)) {
        if (DrawsOnScreenOf(*c, camera)) {
            for (CanvasBatch& b : Collect(*c)) {
                out.push_back(std::move(b));
            }
        }
    }
    // Each canvas arrives sorted on its own, so the merged list needs another pass: orders 0, 5
    // and 3 become 0, 3, 5.
    SortBatches(out);
    return out;
}

std::vector<CanvasBatch> UiFrame::OverlayBatches(const Scene& scene) {
    std::vector<CanvasBatch> out;
    for (Canvas* c : Canvas::RootCanvases(scene)) {
        if (c->IsOverlay() && c->Mode() != Canvas::RenderMode::WorldSpace) {
            for (CanvasBatch& b : Collect(*c)) {
                out.push_back(std::move(b));
            }
        }
    }
    SortBatches(out);
    return out;
}

std::vector<CanvasBatch> UiFrame::ScreenBatches(const Scene& scene) {
    std::vector<CanvasBatch> out;
    for (Camera* camera : Camera::AllCameras(scene)) {
        // Cameras that render into a texture do not reach the screen.
        if (camera->TargetTexture()) {
            continue;
        }
        for (CanvasBatch& b : CameraBatches(scene, *camera)) {
            out.push_back(std::move(b));
        }
    }
    // Appended without sorting again, so overlays lie above all camera canvases whatever their
    // sorting order.
    for (CanvasBatch& b : OverlayBatches(scene)) {
        out.push_back(std::move(b));
    }
    return out;
}

std::vector<RaycastResult> UiFrame::RaycastAll(const Scene& scene, Vector2 screen) {
    std::vector<RaycastResult> hits;
    const std::vector<CanvasBatch> batches = ScreenBatches(scene);
    int depth = 0;
    for (const CanvasBatch& b : batches) {
        depth += static_cast<int>(b.elements.size());
    }
    for (auto batch = batches.rbegin(); batch != batches.rend(); ++batch) {
        // Looked up on the root canvas, so nested batches follow the root's raycaster too.
        const GraphicRaycaster* raycaster = batch->root->Object().GetComponent<GraphicRaycaster>();
        const bool raycastable = raycaster && raycaster->Enabled();
        for (auto e = batch->elements.rbegin(); e != batch->elements.rend(); ++e) {
            // Counted down before any test, so skipped elements use up a depth too. With batches
            // of 3 and 2 elements, the topmost has depth 4 and the last of the lower batch has 2.
            --depth;
            if (!raycastable || !e->blocksRaycasts || !e->graphic->RaycastTarget()) {
                continue;
            }
            const SceneObject& object = e->graphic->Object();
            const auto local = UiGeometry::ScreenPointToLocal(object, screen);
            // The point must lie within every mask of the element, not just the nearest one.
            if (!local || !e->graphic->Raycast(*local) || !InsideMasks(*e, screen)) {
                continue;
            }
            RaycastResult hit;
            hit.gameObject = Ref<SceneObject>(e->graphic->Object());
            hit.graphic = Ref<Graphic>(e->graphic);
            hit.canvas = batch->root;
            hit.worldPosition = batch->root->CanvasToWorld(
                UiGeometry::LocalToCanvas(object).Apply(*local), UiGeometry::LocalZ(object));
            hit.screenPosition = screen;
            hit.sortingOrder = batch->sortingOrder;
            hit.depth = depth;
            hits.push_back(std::move(hit));
        }
    }
    return hits;
}

}  // namespace baize::engine
