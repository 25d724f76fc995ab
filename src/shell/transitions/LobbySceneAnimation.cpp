/*
 * Adds input blocking and a still picture to the base slide. AnimationOut sets Block at once,
 * swaps the canvases for the picture and then starts the base slide. Both slides hand the base a
 * completion from ThenUnblock, which clears Block after the caller's own completion has run.
 */
#include "shell/transitions/LobbySceneAnimation.h"

#include <utility>

#include "core/models/BlockInputModel.h"
#include "engine/template/ReferenceMap.h"
#include "inject/Injector.h"

namespace baize::shell {

namespace {

// The result is callable even when onComplete is empty, so After schedules it and the release is
// not skipped. The lambda holds the model and not the component, so it can still clear Block after
// onComplete has destroyed the lobby.
std::function<void()> ThenUnblock(std::shared_ptr<core::BlockInputModel> model,
                                  std::function<void()> onComplete) {
    return [model = std::move(model), onComplete = std::move(onComplete)] {
        if (onComplete) {
            onComplete();
        }
        if (model) {
            model->Block.SetValue(false);
        }
    };
}

}  // namespace

void LobbySceneAnimation::Inject(inject::Injector& injector) {
    AnimationBetweenScene::Inject(injector);
    BlockInputModel = injector.Get<core::BlockInputModel>();
}

void LobbySceneAnimation::RemapReferences(const engine::ReferenceMap& map) {
    AnimationBetweenScene::RemapReferences(map);
    map.Remap(replaceContent);
}

void LobbySceneAnimation::AnimationIn(float AnimationTime, std::function<void()> OnComplete) {
    AnimationBetweenScene::AnimationIn(AnimationTime,
                                       ThenUnblock(BlockInputModel, std::move(OnComplete)));
}

void LobbySceneAnimation::AnimationOut(float AnimationTime, std::function<void()> OnComplete) {
    if (BlockInputModel) {
        BlockInputModel->Block.SetValue(true);
    }
    if (ReplaceContentWithScreenShotNew* still = replaceContent.Get()) {
        still->ReplaceContent();
    }
    AnimationBetweenScene::AnimationOut(AnimationTime,
                                        ThenUnblock(BlockInputModel, std::move(OnComplete)));
}

}  // namespace baize::shell
