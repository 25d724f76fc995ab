/*
 * Keeps a text changing between random tips. OnStart shows the first tip and schedules a change;
 * each change fades out, swaps the text, fades in and schedules the next one, so only one step of
 * the loop is pending at a time. Without a text or with bad template values the loop never starts.
 */
#include "shell/components/TipsController.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Text.h"
#include "inject/Injector.h"
#include "shell/localization/IVocabularyService.h"

namespace baize::shell {

void TipsController::Inject(inject::Injector& injector) {
    Vocabulary = injector.Get<IVocabularyService>();
}

void TipsController::OnStart() {
    auto* text = GetComponent<engine::Text>();
    text_ = engine::Ref<engine::Text>(text);
    if (!text) {
        return;
    }
    // Written as a negation so that a NaN delay is refused too.
    if (SnookerMaxTipsIds < 0 || !(DelayTime >= 0.0f)) {
        engine::Log::Error("TipsController on ", Object().Name(),
                           ": the template needs SnookerMaxTipsIds >= 0 and DelayTime >= 0");
        return;
    }
    ShowRandomTip();
    ScheduleChange();
}

void TipsController::ScheduleChange() {
    engine::Ref<TipsController> self(this);
    GetEngine()
        .Tweens()
        .DelayedCall(DelayTime,
                     [self] {
                         if (auto* tips = self.Get()) {
                             tips->Change();
                         }
                     })
        .SetOwner(Watch());
}

void TipsController::Change() {
    auto* text = text_.Get();
    if (!text) {
        return;
    }
    auto& tweens = GetEngine().Tweens();
    // The wait restarts only after the fade in, so with a delay of 5 seconds and fades of 0.2 a
    // tip is replaced every 5.4 seconds. The text is set as target so that OnEnd can find the
    // sequence.
    tweens.CreateSequence()
        .Append(tweens.To(*text, &engine::Text::Alpha, &engine::Text::SetAlpha, 0.0f, kFadeSeconds))
        .AppendCallback([this] { ShowRandomTip(); })
        .Append(tweens.To(*text, &engine::Text::Alpha, &engine::Text::SetAlpha, 1.0f, kFadeSeconds))
        .AppendCallback([this] { ScheduleChange(); })
        .SetOwner(Watch())
        .SetTarget(text, text->Watch());
}

void TipsController::ShowRandomTip() {
    auto* text = text_.Get();
    if (!text || !Vocabulary) {
        return;
    }
    // Both ends are included: a maximum of 3 picks among IDS_TIPS_0 to IDS_TIPS_3. The same tip
    // can come twice in a row.
    std::uniform_int_distribution<int> pick(0, SnookerMaxTipsIds);
    std::string tip = Vocabulary->GetIDS("IDS_TIPS_" + std::to_string(pick(random_)));
    // A text shows the part of a vocabulary text before its first bar.
    if (auto bar = tip.find('|'); bar != std::string::npos) {
        // "Aim low|Aim high" is shown as "Aim low".
        tip.resize(bar);
    }
    text->SetText(std::move(tip));
}

void TipsController::OnEnd() {
    if (auto* text = text_.Get()) {
        GetEngine().Tweens().KillByTarget(text);
    }
}

}  // namespace baize::shell
