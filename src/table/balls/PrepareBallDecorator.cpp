/*
 * Chains ball dressings: the base decorator passes each ball to the dressing it found at
 * injection, and the tutorial variant adds its overlay afterwards.
 */
#include "table/balls/PrepareBallDecorator.h"

#include "inject/Injector.h"

namespace baize::table {

void PrepareBallDecorator::Inject(inject::Injector& injector) {
    BallDressing::Inject(injector);
    // Injection has to happen while the wrapped dressing is still the bound one; if this resolved
    // to the decorator itself, PrepareBall would recurse without end.
    PrepareBallToDecorate = injector.TryGet<IPrepareBall>();
}

void PrepareBallDecorator::PrepareBall(engine::SceneObject& ballObject,
                                       const std::shared_ptr<BallModel>& ballModel) {
    if (PrepareBallToDecorate) {
        PrepareBallToDecorate->PrepareBall(ballObject, ballModel);
    }
}

void PrepareTutorialBallDecorator::PrepareBall(engine::SceneObject& ballObject,
                                               const std::shared_ptr<BallModel>& ballModel) {
    PrepareBallDecorator::PrepareBall(ballObject, ballModel);
    AddOverlay(ballObject, kHighlight, {0.0f, 0.0f, 0.0f}, std::nullopt, ballModel);
}

}  // namespace baize::table
