/*
 * Draws a spot and a line across the table at the scaled x of the layout's first entry.
 * createLines checks the container and the layout, then passes that x to setWhiteBallLines, which
 * instantiates the two templates under the container; removeLines destroys the container's
 * children again. Inject has to come before createLines, or there is no layout to read.
 */
#include "table/lines/LineSpawner8Ball.h"

#include <nlohmann/json.hpp>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "inject/Injector.h"
#include "table/lines/LayoutEntries.h"
#include "table/models/TableModel.h"

namespace baize::table {

void LineSpawner8Ball::Inject(inject::Injector& injector) {
    TableModel = injector.Get<table::TableModel>();
    BallsHolder = engine::Ref<engine::SceneObject>(
        injector.TryGet<engine::SceneObject>("BallsContainer").get());
}

void LineSpawner8Ball::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(markersContainer);
}

void LineSpawner8Ball::createLines() {
    engine::SceneObject* container = markersContainer.Get();
    if (!container) {
        return;
    }
    container->SetActive(true);
    const nlohmann::json* layout = TableModel ? TableModel->StartingBalls.get() : nullptr;
    if (!layout || !layout->is_array() || layout->empty()) {
        return;
    }
    const float scale = BallsHolder ? BallsHolder->LocalScale().x : 1.0f;
    // With a first x of -3.5 and a holder scale of 2 the markings go to x = -7; without a holder
    // the scale is 1.
    setWhiteBallLines(static_cast<float>(LayoutCoordinate(layout->front(), "x")) * scale);
}

void LineSpawner8Ball::setWhiteBallLines(float whiteX) {
    engine::SceneObject* container = markersContainer.Get();
    if (!container) {
        return;
    }
    engine::Scene& scene = GetScene();
    if (dotTemplate) {
        engine::SceneObject& spot = scene.Instantiate(*dotTemplate);
        spot.SetParent(container, true);
        spot.SetLocalPosition({whiteX, 0.0f, kDepth});
    }
    if (lineTemplate) {
        engine::SceneObject& line = scene.Instantiate(*lineTemplate);
        line.SetParent(container, true);
        line.SetLocalPosition({whiteX, 0.0f, kDepth});
        line.SetLocalScale({1.0f, kLineStretch, 0.0f});
    }
}

void LineSpawner8Ball::removeLines() {
    engine::SceneObject* container = markersContainer.Get();
    if (!container) {
        return;
    }
    // Counting down keeps the remaining indices valid while children are destroyed.
    for (size_t i = container->ChildCount(); i-- > 0;) {
        GetScene().DestroyImmediate(container->Child(i));
    }
}

}  // namespace baize::table
