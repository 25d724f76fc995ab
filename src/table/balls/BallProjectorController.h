#pragma once

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"

namespace baize::table {

// Keeps its object (a child of a ball, its shadow) a quarter unit from the ball, away from the
// table's light.
class BallProjectorController
    : public engine::Cloneable<BallProjectorController, common::InjectedBehaviour> {
public:
    static constexpr float kOffset = 0.25f;

    // The object that stands for the table's light, bound as "Light".
    engine::Ref<engine::SceneObject> Light;

    void Inject(inject::Injector& injector) override;

protected:
    void Update() override;
};

}  // namespace baize::table
