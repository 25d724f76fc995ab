#pragma once

#include <memory>

namespace baize::engine {
class SceneObject;
}

namespace baize::table {

class BallModel;

// Dresses an object ball's view for its game: its texture and the overlays the game shows on
// it. Called for every object ball (never the cue ball) each time its object is taken for the
// table.
class IPrepareBall {
public:
    virtual ~IPrepareBall() = default;
    virtual void PrepareBall(engine::SceneObject& ballObject,
                             const std::shared_ptr<BallModel>& ballModel) = 0;
};

// An overlay's component that needs the ball it sits on (the 9-ball next-ball marker, the
// tutorial's highlight).
class IBallOverlay {
public:
    virtual ~IBallOverlay() = default;
    virtual void SetBall(engine::SceneObject& ballObject,
                         const std::shared_ptr<BallModel>& ballModel) = 0;
};

}  // namespace baize::table
