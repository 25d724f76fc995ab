/*
 * Declares the component that draws its markings in StartAfterPool and removes them in
 * OnReturnToPool. Templates and container are set by whoever builds the object and travel with
 * copies, while the model and the balls' holder arrive through Inject.
 */
#pragma once

#include <memory>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"

namespace baize::engine {
class ObjectTemplate;
class SceneObject;
}  // namespace baize::engine

namespace baize::table {

class TableModel;

// The pool tables' head spot and head string, drawn at the cue ball's starting x.
class LineSpawner8Ball : public engine::Cloneable<LineSpawner8Ball, common::InjectedBehaviour>,
                         public common::IPoolableBehaviour {
public:
    static constexpr float kDepth = -0.01f;
    static constexpr float kLineStretch = 235.0f;

    LineSpawner8Ball() = default;
    // The injected TableModel and BallsHolder are left empty in a copy, which therefore needs its
    // own Inject.
    LineSpawner8Ball(const LineSpawner8Ball& other)
        : Cloneable(other),
          lineTemplate(other.lineTemplate),
          dotTemplate(other.dotTemplate),
          markersContainer(other.markersContainer) {}

    std::shared_ptr<table::TableModel> TableModel;
    engine::Ref<engine::SceneObject> BallsHolder;

    // Not owned; a null template just skips its marking.
    const engine::ObjectTemplate* lineTemplate = nullptr;
    const engine::ObjectTemplate* dotTemplate = nullptr;
    engine::Ref<engine::SceneObject> markersContainer;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;
    void StartAfterPool() override { createLines(); }
    void OnReturnToPool() override { removeLines(); }

    void createLines();
    void removeLines();
    void setWhiteBallLines(float whiteX);
};

}  // namespace baize::table
