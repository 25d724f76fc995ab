/*
 * Counts down on a button and clicks it when the time is up. Start finds the button and its text
 * setter, shows the full time and starts a tween that lowers WaitingTime itself; each tween update
 * rewrites the suffix.
 */
#include "shell/components/WaitingButtonController.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/loop/Engine.h"
#include "engine/ui/Selectable.h"
#include "shell/localization/TextFormaters.h"
#include "shell/localization/VocabularyTextSetter.h"

namespace baize::shell {

void WaitingButtonController::Start() {
    auto* own = GetComponent<engine::Button>();
    button = engine::Ref<engine::Button>(own);
    if (own) {
        // The automatic click runs through the same event, so it also ends up in Stop.
        Connections() += own->AddOnClick([this] { Stop(); });
        textSetter = engine::Ref<VocabularyTextSetter>(
            own->Object().GetComponentInChildren<VocabularyTextSetter>(true));
    }
    ShowCount();
    StartCountdown();
}

void WaitingButtonController::ShowCount() {
    auto* setter = textSetter.Get();
    if (!setter) {
        return;
    }
    // Rounded up, so 4.2 seconds left show as " (5)" and 0 appears only at the very end.
    const int seconds = static_cast<int>(std::ceil(WaitingTime));
    setter->TextFormater = std::make_shared<AppendTextFormater>(
        "", " ({0})", std::vector<std::string>{std::to_string(seconds)});
    setter->UpdateText();
}

// The tween lasts as many seconds as it counts down, and linear easing keeps the value equal to
// the time left: from 5, it stands at 2 after 3 seconds.
void WaitingButtonController::StartCountdown() {
    countdown_->Kill();
    *countdown_ = GetEngine()
                      .Tweens()
                      .To<float>([this] { return WaitingTime; },
                                 [this](float v) { WaitingTime = v; }, 0.0f, WaitingTime)
                      .SetEase(engine::Ease::Linear)
                      .SetOwner(Watch())
                      .OnUpdate([this] { ShowCount(); })
                      .OnComplete([this] {
                          if (auto* own = button.Get()) {
                              own->OnClick().Invoke();
                          }
                      });
}

void WaitingButtonController::Stop() {
    countdown_->Kill();
}

}  // namespace baize::shell
