#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"

namespace baize::engine {
class Button;
class CanvasGroup;
class Image;
}  // namespace baize::engine
namespace baize::core {
class CloseSettingsSignal;
class SettingsButtonClickedSignal;
}  // namespace baize::core

namespace baize::shell {

// The dimming field behind the settings panel. It toggles with the panel and closes with it, so
// it catches taps exactly while the panel is shown; a tap on it closes the settings.
class SettingsOutsideField
    : public engine::Cloneable<SettingsOutsideField, common::InjectedBehaviour> {
public:
    static constexpr float kDimAlpha = 0.552f;
    static constexpr float kFadeTime = 0.5f;

    void Inject(inject::Injector& injector) override;

    std::shared_ptr<core::SettingsButtonClickedSignal> SettingsButtonClickedSignal;
    std::shared_ptr<core::CloseSettingsSignal> CloseSettingsSignal;

    void Toggle();
    void Deactivate();
    // A tap on the dimmed area (wired to its button).
    void OnClick();

    bool Clickable() const;

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    void SetClickable(bool clickable);
    void AnimateIn();
    void AnimateOut();

    engine::Ref<engine::Button> button_;
    engine::Ref<engine::CanvasGroup> group_;
    engine::Ref<engine::Image> image_;
    engine::NotCloned<engine::ConnectionSet> connections_;
};

}  // namespace baize::shell
