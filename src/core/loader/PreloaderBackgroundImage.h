/*
 * Declares the component that links a hide signal to a one-second fade of the image on its own
 * object.
 */
#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"

namespace baize::engine {
class Image;
class TweenManager;
}  // namespace baize::engine

namespace baize::core {

class HidePreloaderImageSignal;

// The loading screen's background image: fades out when asked to.
class PreloaderBackgroundImage
    : public engine::Cloneable<PreloaderBackgroundImage, common::InjectedBehaviour> {
public:
    static constexpr float kFadeSeconds = 1.0f;

    void Inject(inject::Injector& injector) override;

    // May be null; the fade then starts only through a direct call to Hide().
    std::shared_ptr<HidePreloaderImageSignal> HidePreloader;
    std::shared_ptr<engine::TweenManager> Tweens;

    void Hide();

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    // Found in OnStart; before that, Hide() returns without doing anything.
    engine::Ref<engine::Image> image;
};

}  // namespace baize::core
