#pragma once

#include <memory>

#include "table/balls/BallDressing.h"

namespace baize::table {

// Forwards to the dressing it wraps, when it has one.
class PrepareBallDecorator : public BallDressing {
public:
    // Receives the binding of IPrepareBall in force when the decorator is made.
    std::shared_ptr<IPrepareBall> PrepareBallToDecorate;

    void Inject(inject::Injector& injector);
    void PrepareBall(engine::SceneObject& ballObject,
                     const std::shared_ptr<BallModel>& ballModel) override;
};

// The tutorial's dressing: the game's own, then the pulsing highlight on every ball.
class PrepareTutorialBallDecorator : public PrepareBallDecorator {
public:
    static constexpr const char* kHighlight = "Prefabs/Table/Shared/PulsingBallHighlight";

    void PrepareBall(engine::SceneObject& ballObject,
                     const std::shared_ptr<BallModel>& ballModel) override;
};

}  // namespace baize::table
