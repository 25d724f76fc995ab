/*
 * Counts a displayed number by tweening the float currentValue towards the new value and showing
 * each step rounded. The exact 64-bit target is kept apart in finalValue, and the kill handler
 * shows that one, because a float cannot hold every large integer: 16,777,217 becomes 16,777,216.
 */
#include "shell/components/CounterValueChanger.h"

#include <cmath>
#include <limits>

#include "common/format/GamechipsHelpers.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Text.h"

namespace baize::shell {

std::int64_t CounterValueChanger::Rounded(float value) {
    const double v = std::nearbyint(static_cast<double>(value));  // halves to even
    // Written as a negated comparison so that NaN, for which every ordering is false, also ends
    // here instead of reaching the cast.
    if (!(v > static_cast<double>(std::numeric_limits<std::int64_t>::min()))) {
        return std::numeric_limits<std::int64_t>::min();
    }
    // The 64-bit maximum rounds up to 2^63 as a double, one past the range, so equality must be
    // caught too; casting that value would be undefined.
    if (v >= static_cast<double>(std::numeric_limits<std::int64_t>::max())) {
        return std::numeric_limits<std::int64_t>::max();
    }
    return static_cast<std::int64_t>(v);
}

void CounterValueChanger::OnCreate() {
    // Taken now as well, so that a count asked for before the first frame has its text.
    valueText = engine::Ref<engine::Text>(GetComponent<engine::Text>());
}

void CounterValueChanger::Start() {
    valueText = engine::Ref<engine::Text>(GetComponent<engine::Text>());
    Show(Rounded(currentValue));
}

void CounterValueChanger::Show(std::int64_t value) {
    if (auto* text = valueText.Get()) {
        text->SetText(common::GamechipsHelpers::NumberWithFormat(value));
    }
}

// An interrupted count leaves currentValue where it was: stopped at 40 on the way to 100, a new
// value of 200 counts on from 40.
void CounterValueChanger::SetValue(std::int64_t value) {
    finalValue = value;
    count_->Kill();  // its end handler shows the new final value at once
    auto& tweens = GetEngine().Tweens();
    *count_ = tweens
                  .To<float>([this] { return currentValue; }, [this](float v) { currentValue = v; },
                             static_cast<float>(value), duration)
                  .SetEase(engine::Ease::Linear)
                  .SetOwner(Watch())
                  .OnUpdate([this] {
                      if (!valueText) {
                          // With the text gone the count has nothing to show; the kill handler's
                          // Show then finds no text either and does nothing.
                          count_->Kill();
                          return;
                      }
                      Show(Rounded(currentValue));
                  })
                  .OnKill([this] { Show(finalValue); });
}

}  // namespace baize::shell
