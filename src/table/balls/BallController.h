#pragma once

#include <memory>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "common/spawn/SpawnRoles.h"
#include "engine/event/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Quaternion.h"
#include "engine/scene/Ref.h"
#include "engine/template/ReferenceMap.h"

namespace baize::shell {
class SoundSystem;
}

namespace baize::table {

class BallModel;
class BallMovedToTableSignal;
class BallPocketedSignal;
class PositionBallSignal;
class ResetSignal;
class StateInTable;

// The view of one ball on the table, a pooled object under the ball container. Its local
// position is the ball's (X, -Y) in the container with a depth of 0 on the cloth and 0.2 below
// it; while the table simulates it copies the ball's position and orientation every frame (only
// while enabled: the ball in hand and the rail switch it off).
class BallController : public engine::Cloneable<BallController, common::InjectedBehaviour>,
                       public common::IBindable,
                       public common::IPoolableBehaviour {
public:
    // Column-major 4 x 4 matrix: m[column][row].
    struct Matrix4x4 {
        float m[4][4] = {};
    };

    static constexpr float kOutOfSightX = 10000.0f;
    static constexpr float kGlideSeconds = 0.4f;

    BallController() = default;
    BallController(const BallController& other) : Cloneable(other), toRotate(other.toRotate) {}

    // The child whose rotation shows the ball's orientation (set on the template).
    engine::Ref<engine::SceneObject> toRotate;

    std::shared_ptr<BallPocketedSignal> BallPocketed;
    std::shared_ptr<BallMovedToTableSignal> BallMovedToTable;
    std::shared_ptr<PositionBallSignal> PositionBall;
    std::shared_ptr<table::ResetSignal> ResetSignal;
    std::shared_ptr<table::StateInTable> StateInTable;
    std::shared_ptr<shell::SoundSystem> SoundSystem;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override { map.Remap(toRotate); }

    const engine::Ref<engine::SceneObject>& ToRotate() const { return toRotate; }
    const std::shared_ptr<BallModel>& Model() const { return model; }
    // Stores the ball, enables the view and places it.
    void SetModel(std::shared_ptr<BallModel> value);
    float OverTableZ() const { return overTableZ; }
    float UnderTableZ() const { return underTableZ; }

    // Local position (X, -Y, current z).
    void setPosition();
    // The library's orientation seen through the view's mirrored y axis.
    void setRotation();
    // (X, -Y, z) in the container's scale and rotation, without its translation.
    engine::Vector3 getViewPosition() const;
    // Writes the view's place back into the library: (local x, -local y).
    void SetViewPosition();
    // The library puts the potted ball back; the view follows (placed at once when
    // setInCenter), is enabled and announced.
    void ReturnBallToTable(bool setInCenter);

    // The rotation that looks along the matrix's third column with its second as up.
    static engine::Quaternion QuaternionFromMatrix(const Matrix4x4& matrix);

    void StartAfterPool() override;
    void OnReturnToPool() override;

protected:
    void Update() override;

private:
    void OnReset();
    void OnPositionBall(int id, const std::string& raw);
    void SetLocalZ(float z);

    std::shared_ptr<BallModel> model;
    float overTableZ = 0.0f;
    float underTableZ = 0.2f;
    engine::NotCloned<engine::ConnectionSet> following_;
};

}  // namespace baize::table
