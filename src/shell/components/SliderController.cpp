/*
 * Turns a player's experience and level into the fill of a slider, using the experience table of
 * the game. UpdateSlider sets the bar; AnimateValue then takes the value it finds there as its
 * goal, so it has to be called second. Without a slider both do nothing.
 */
#include "shell/components/SliderController.h"

#include <algorithm>
#include <cmath>

#include "core/models/ConfigModel.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Slider.h"
#include "inject/Injector.h"

namespace baize::shell {

void SliderController::Inject(inject::Injector& injector) {
    ConfigModel = injector.TryGet<core::ConfigModel>();
}

void SliderController::OnCreate() {
    // A slider assigned beforehand is kept; otherwise the one on the same object is used.
    if (!Slider) {
        Slider = engine::Ref<engine::Slider>(GetComponent<engine::Slider>());
    }
}

float SliderController::BarValue(const std::vector<int>& required, int xp, int level) {
    if (level < 0) {
        engine::Log::Warning("SliderController: negative level ", level, ", empty bar");
        return 0.0f;
    }
    if (static_cast<std::size_t>(level) >= required.size()) {
        return 0.0f;
    }
    // required[level] is the total that ends the level, and the entry before it the total that
    // starts it; level 0 starts from 0. With totals 100 and 300, level 1 and 150 xp give (150 -
    // 100) / (300 - 100) = 0.25.
    const float previous = level >= 1 ? static_cast<float>(required[level - 1]) : 0.0f;
    const float next = static_cast<float>(required[level]);
    // Keeps the division below from dividing by zero.
    if (next == previous) {
        engine::Log::Warning("SliderController: level ", level, " needs no experience, empty bar");
        return 0.0f;
    }
    const float value = (static_cast<float>(xp) - previous) / (next - previous);
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

void SliderController::UpdateSlider(core::GameTypes gameType, int xp, int level) {
    auto* slider = Slider.Get();
    if (!slider) {
        return;
    }
    const std::vector<int>* required = nullptr;
    if (ConfigModel) {
        auto found = ConfigModel->TableXPRequired.find(gameType);
        if (found != ConfigModel->TableXPRequired.end()) {
            required = &found->second;
        }
    }
    if (!required) {
        engine::Log::Warning("SliderController: no experience table for game ",
                             static_cast<int>(gameType), ", empty bar");
        slider->SetValue(0.0f);
        return;
    }
    slider->SetValue(BarValue(*required, xp, level));
}

void SliderController::AnimateValue(float delay) {
    auto* slider = Slider.Get();
    if (!slider) {
        return;
    }
    auto& tweens = GetEngine().Tweens();
    // The earlier run is completed, not just dropped, before the value is read; a bar stopped at
    // 0.4 on its way to 0.8 would otherwise take 0.4 as its goal.
    tweens.KillByTarget(slider, true);
    const float target = slider->Value();
    // Emptied now, so the bar stays at 0 during the delay.
    slider->SetValue(0.0f);
    tweens.To(*slider, &engine::Slider::Value, &engine::Slider::SetValue, target, kAnimationSeconds)
        .SetDelay(delay);
}

void SliderController::OnEnd() {
    if (auto* slider = Slider.Get()) {
        GetEngine().Tweens().KillByTarget(slider);
    }
}

}  // namespace baize::shell
