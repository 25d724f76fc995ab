#pragma once

#include <memory>
#include <vector>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Vector.h"

namespace baize::engine {
class ObjectTemplate;
class SceneObject;
}  // namespace baize::engine

namespace baize::table {

class TableModel;

// The snooker markings from the starting layout: the baulk line and the spots, and the D
// spanned by the first three entries, which is also made the base drag area's outline.
class LineSpawnerSnooker : public engine::Cloneable<LineSpawnerSnooker, common::InjectedBehaviour>,
                           public common::IPoolableBehaviour {
public:
    static constexpr float kDepth = -0.01f;
    static constexpr float kLineStretch = 235.0f;
    static constexpr int kHalfCircleVertices = 50;

    LineSpawnerSnooker() = default;
    LineSpawnerSnooker(const LineSpawnerSnooker& other)
        : Cloneable(other),
          lineTemplate(other.lineTemplate),
          dotTemplate(other.dotTemplate),
          circleTemplate(other.circleTemplate),
          markersContainer(other.markersContainer) {}

    engine::Ref<engine::SceneObject> DragBaseArea;
    std::shared_ptr<table::TableModel> TableModel;
    engine::Ref<engine::SceneObject> BallsHolder;

    const engine::ObjectTemplate* lineTemplate = nullptr;
    const engine::ObjectTemplate* dotTemplate = nullptr;
    const engine::ObjectTemplate* circleTemplate = nullptr;
    engine::Ref<engine::SceneObject> markersContainer;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;
    void StartAfterPool() override { createLines(); }
    void OnReturnToPool() override;

    void createLines();
    void placePointUnderBall(engine::Vector3 p);
    void placeLineUnderBall(engine::Vector3 p);
    void placeHalfCircle(engine::Vector3 lower, engine::Vector3 middle, engine::Vector3 upper);

    // From (0, a) through (-b, 0) to (0, -a), a the half distance between lower and upper and b
    // the distance from their midpoint to middle.
    static std::vector<engine::Vector3> HalfCircle(engine::Vector3 lower, engine::Vector3 middle,
                                                   engine::Vector3 upper);

private:
    engine::SceneObject* Place(const engine::ObjectTemplate* from, engine::Vector3 p);
};

}  // namespace baize::table
