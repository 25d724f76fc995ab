/*
 * Dresses a ball object for a game by setting its texture and hanging overlay objects on it. Each
 * PrepareBall derives a resource path from the ball's Id for SetTexture, and some add overlays
 * through AddOverlay, in part only outside practice. Inject has to come first: without an injector
 * AddOverlay creates nothing, and without an app state InPractice answers false. The ball model
 * must not be null, since its Id is read unchecked.
 */
#include "table/balls/BallDressing.h"

#include <algorithm>
#include <string>

#include "common/spawn/SceneObjectHelper.h"
#include "core/assets/IAssetsRepository.h"
#include "core/state/AppStateModel.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/world/BallRenderer.h"
#include "inject/Injector.h"
#include "table/assets/PackagedSprites.h"
#include "table/physics/BallModel.h"

namespace baize::table {

void BallDressing::Inject(inject::Injector& injector) {
    Injector = injector.Get<inject::Injector>();
    Assets = injector.TryGet<core::IAssetsRepository>();
    AppStateModel = injector.TryGet<core::AppStateModel>();
}

bool BallDressing::InPractice() const {
    return AppStateModel && AppStateModel->FSM().CurrentState() == core::AppStates::TRAINING;
}

void BallDressing::SetTexture(engine::SceneObject& ballObject, const std::string& resource) const {
    auto* renderer = ballObject.GetComponentInChildren<engine::BallRenderer>(true);
    if (!renderer) {
        return;
    }
    // The resolved path is set even when it is empty, so a missing resource does not leave an
    // earlier path in place.
    renderer->Material().SetTexture(engine::MaterialProperties::kMainTex,
                                    PackagedSprites::Resolve(Assets.get(), resource));
}

engine::SceneObject* BallDressing::AddOverlay(engine::SceneObject& ballObject,
                                              const std::string& path,
                                              engine::Vector3 localPosition,
                                              std::optional<float> scale,
                                              const std::shared_ptr<BallModel>& ballModel) {
    engine::Engine& engine = ballObject.GetScene().GetEngine();
    const engine::ObjectTemplate* overlay = engine.Templates().Find(path);
    if (!overlay || !Injector) {
        // insert tells whether the path was new, so several balls lacking the same overlay log it
        // once per dressing object.
        if (warned_.insert(path).second) {
            engine::Log::Warning("Ball overlay skipped: no template ", path);
        }
        return nullptr;
    }
    engine::SceneObject& instance =
        common::SceneObjectHelper::InstantiateWithSubTemplates(*overlay, *Injector);
    // Parenting comes before SetLocalPosition, which is relative to the parent. As world placement
    // is kept, an overlay without a given scale holds its own size instead of taking on the
    // ball's.
    instance.SetParent(&ballObject, true);
    instance.SetLocalPosition(localPosition);
    if (scale) {
        instance.SetLocalScale({*scale, *scale, *scale});
    }
    // Receivers get the ball last, when the overlay is already parented, placed and scaled.
    for (IBallOverlay* receiver : instance.GetComponentsInChildren<IBallOverlay>(true)) {
        receiver->SetBall(ballObject, ballModel);
    }
    return &instance;
}

void Prepare8Ball::PrepareBall(engine::SceneObject& ballObject,
                               const std::shared_ptr<BallModel>& ballModel) {
    const int n = ballModel->Id;
    // Id 3 gives DynamicTextures/Balls/3.
    SetTexture(ballObject, kBallTextures + std::to_string(n));
    if (n != 8 && !InPractice()) {
        AddOverlay(ballObject, kSelectView, {0.0f, 0.0f, -10.0f}, 1.4f, ballModel);
    }
}

void Prepare8UKBall::PrepareBall(engine::SceneObject& ballObject,
                                 const std::shared_ptr<BallModel>& ballModel) {
    const int n = ballModel->Id;
    std::string texture;
    // Id 8 uses the numbered set, ids 1 to 7 share one snooker texture and the remaining ids
    // another: ball 3 gets snooker/7 and ball 12 gets snooker/1.
    if (n == 8) {
        texture = std::string(kBallTextures) + "8";
    } else if (std::find(std::begin(red), std::end(red), n) != std::end(red)) {
        texture = std::string(kSnookerBallTextures) + "7";
    } else {
        texture = std::string(kSnookerBallTextures) + "1";
    }
    SetTexture(ballObject, texture);
}

void Prepare9Ball::PrepareBall(engine::SceneObject& ballObject,
                               const std::shared_ptr<BallModel>& ballModel) {
    SetTexture(ballObject, kBallTextures + std::to_string(ballModel->Id));
    // No scale is passed, so the overlay keeps the size its template gives it.
    AddOverlay(ballObject, kHelpIcon, {0.0f, 0.0f, -0.1f}, std::nullopt, ballModel);
}

void PrepareSnookerBall::PrepareBall(engine::SceneObject& ballObject,
                                     const std::shared_ptr<BallModel>& ballModel) {
    const int n = ballModel->Id;
    const bool practice = InPractice();
    if (!practice) {
        AddOverlay(ballObject, kTangentLine, {0.0f, 0.0f, -10.0f}, 3.0f, ballModel);
    }
    // Ids from 7 up are capped at texture 7: ball 4 takes snooker/4, ball 15 takes snooker/7.
    SetTexture(ballObject, kSnookerBallTextures + std::to_string(n < kFirstRed ? n : kFirstRed));
    if (n < kFirstRed && !practice) {
        AddOverlay(ballObject, kSelectView, {0.0f, 0.0f, -10.0f}, 1.4f, ballModel);
    }
}

void PrepareNumberedBall::PrepareBall(engine::SceneObject& ballObject,
                                      const std::shared_ptr<BallModel>& ballModel) {
    // The id alone decides: ball 14 gets DynamicTextures/Balls/14, with no overlay in or out of
    // practice.
    SetTexture(ballObject, kBallTextures + std::to_string(ballModel->Id));
}

}  // namespace baize::table
