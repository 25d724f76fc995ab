/*
 * Mirrors a ball model into a scene object and announces pocketing and returns as signals.
 * SetModel attaches the ball; during Simulation, Update copies position and rotation from the
 * model, while the reset and position signals place the view outside that loop. The view's x and y
 * come from the model, but z belongs to the view, so setPosition keeps it and SetLocalZ changes it
 * alone. StartAfterPool connects the injected signals, so Inject must run before it.
 */
#include "table/balls/BallController.h"

#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "inject/Injector.h"
#include "shell/sound/SoundSystem.h"
#include "table/models/StateInTable.h"
#include "table/physics/BallModel.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

void BallController::Inject(inject::Injector& injector) {
    BallPocketed = injector.Get<BallPocketedSignal>();
    BallMovedToTable = injector.Get<BallMovedToTableSignal>();
    PositionBall = injector.Get<PositionBallSignal>();
    ResetSignal = injector.Get<table::ResetSignal>();
    StateInTable = injector.Get<table::StateInTable>();
    // Not used by the view; a table without the sound system still shows its balls.
    SoundSystem = injector.TryGet<shell::SoundSystem>();
}

void BallController::SetModel(std::shared_ptr<BallModel> value) {
    model = std::move(value);
    SetEnabled(true);
    setPosition();
    setRotation();
}

void BallController::SetLocalZ(float z) {
    engine::Vector3 p = Object().LocalPosition();
    p.z = z;
    Object().SetLocalPosition(p);
}

void BallController::setPosition() {
    if (!model) {
        return;
    }
    // The model's y runs opposite to the view's: a ball at (3, 2) is placed at (3, -2), at its
    // current depth.
    const engine::Vector3 current = Object().LocalPosition();
    Object().SetLocalPosition(
        {static_cast<float>(model->X()), -static_cast<float>(model->Y()), current.z});
}

engine::Quaternion BallController::QuaternionFromMatrix(const Matrix4x4& matrix) {
    const engine::Vector3 forward{matrix.m[2][0], matrix.m[2][1], matrix.m[2][2]};
    const engine::Vector3 up{matrix.m[1][0], matrix.m[1][1], matrix.m[1][2]};
    return engine::Quaternion::LookRotation(forward, up);
}

void BallController::setRotation() {
    if (!model) {
        return;
    }
    model->UpdateRotation();
    float o[3][3];
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Component (i, j) ends up in column i, row j of the matrix, so the first index picks
            // the axis that QuaternionFromMatrix reads.
            o[i][j] = model->GetOrientationComponent(i, j);
        }
    }
    Matrix4x4 matrix;
    for (int k = 0; k < 3; ++k) {
        for (int r = 0; r < 3; ++r) {
            matrix.m[k][r] = o[k][r];
        }
    }
    const engine::Vector3 e = QuaternionFromMatrix(matrix).EulerAngles();
    if (engine::SceneObject* target = toRotate.Get()) {
        // Reset, then turned in its own space: M L M with M mirroring x.
        target->SetLocalRotation(engine::Quaternion::Identity() *
                                 engine::Quaternion::Euler({e.x, -e.y, -e.z}));
    }
}

engine::Vector3 BallController::getViewPosition() const {
    if (!model) {
        return {};
    }
    const engine::Vector3 local{static_cast<float>(model->X()), -static_cast<float>(model->Y()),
                                Object().LocalPosition().z};
    const engine::SceneObject* container = Object().Parent();
    if (!container) {
        return local;
    }
    return container->Rotation() * Scale(container->LossyScale(), local);
}

void BallController::SetViewPosition() {
    if (!model) {
        return;
    }
    const engine::Vector3 p = Object().LocalPosition();
    // Undoes the flip made by setPosition: local (3, -2) is stored as (3, 2).
    model->SetPosition(p.x, -p.y);
}

void BallController::ReturnBallToTable(bool setInCenter) {
    // The depth can be set first because setPosition keeps the z it finds, but the model has to
    // move before its position is read. With setInCenter false the view's x and y stay as they
    // were. The signal goes last, so listeners get a ball that is already enabled.
    SetLocalZ(overTableZ);
    if (model) {
        model->move_ball_to_table();
    }
    if (setInCenter) {
        setPosition();
        setRotation();
    }
    SetEnabled(true);
    if (BallMovedToTable) {
        BallMovedToTable->Dispatch(engine::Ref<BallController>(*this));
    }
}

void BallController::StartAfterPool() {
    overTableZ = 0.0f;
    underTableZ = 0.2f;
    // Cleared before connecting, so a second call cannot leave two handlers on a signal.
    following_->Clear();
    if (ResetSignal) {
        *following_ += ResetSignal->AddListener([this] { OnReset(); });
    }
    if (PositionBall) {
        *following_ += PositionBall->AddListener(
            [this](int id, engine::Vector2, const std::string& raw) { OnPositionBall(id, raw); });
    }
    // A ball already eliminated at this point is parked at x 10000 and depth 0.2 here, since
    // Update acts only during Simulation.
    if (model && model->IsEliminated()) {
        const engine::Vector3 p = Object().LocalPosition();
        Object().SetLocalPosition({kOutOfSightX, p.y, underTableZ});
    }
}

void BallController::OnReturnToPool() {
    following_->Clear();
}

void BallController::Update() {
    if (!model || !StateInTable || StateInTable->TableState != TableStates::Simulation) {
        return;
    }
    // An eliminated ball is not placed from the model, which would overwrite its parked x.
    if (!model->IsEliminated()) {
        setPosition();
        setRotation();
    }
    // The lower depth persists, because setPosition keeps z; OnReset and ReturnBallToTable bring
    // it back to 0.
    if (model->IsInHoleAreaBottom()) {
        SetLocalZ(underTableZ);
    }
    if (model->IsEliminated()) {
        const engine::Vector3 p = Object().LocalPosition();
        Object().SetLocalPosition({kOutOfSightX, p.y, p.z});
        if (BallPocketed) {
            BallPocketed->Dispatch(engine::Ref<BallController>(*this));
        }
    }
}

void BallController::OnReset() {
    if (!model) {
        return;
    }
    // The depth is restored before the under-table check, so a ball that is under the table but
    // not eliminated gets depth 0 yet is neither enabled nor placed.
    if (!model->IsEliminated()) {
        SetLocalZ(overTableZ);
    }
    if (model->IsUnderTable()) {
        return;
    }
    SetEnabled(true);
    setPosition();
    setRotation();
}

void BallController::OnPositionBall(int id, const std::string& raw) {
    // The handler ignores positions meant for other balls.
    if (!model || id != model->Id) {
        return;
    }
    engine::SceneObject& object = Object();
    // The model jumps at once and only the view glides. setPosition is borrowed to find the target
    // in world space, then the object goes back to its start for the tween to move it.
    const engine::Vector3 from = object.Position();
    model->SetRawPosition(raw);
    setPosition();
    const engine::Vector3 to = object.Position();
    object.SetPosition(from);
    GetEngine().Tweens().Move(object, to, kGlideSeconds);
}

}  // namespace baize::table
