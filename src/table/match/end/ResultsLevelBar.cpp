/*
 * Shows a player's experience bar on the result screen and animates it from the state before the
 * game to the state after it. ResultsLevelBar works out the starting experience, waits for the
 * gain if it is still zero, then shows it and hands the new total to LevelBarController after a
 * delay. The controller turns experience into a share of a level and queues one bar movement per
 * level crossed. The gain in the results model is consumed on the way: it is reset to zero once
 * shown. Delayed calls and tweens are tied to an owner because they hold raw pointers to these
 * components.
 */
#include "table/match/end/ResultsLevelBar.h"

#include <algorithm>
#include <string>

#include "core/models/ConfigModel.h"
#include "core/models/TableConnectionModel.h"
#include "core/state/AppStateModel.h"
#include "core/types/LevelHelper.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "inject/Injector.h"
#include "table/match/PlayerInformationModel.h"
#include "table/match/end/MatchEndFamily.h"
#include "table/models/PlayerGameResultsModel.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

void LevelBarController::Inject(inject::Injector& injector) {
    ConfigModel = injector.Get<core::ConfigModel>();
    PlayLevelUpSoundSignal = injector.Get<table::PlayLevelUpSoundSignal>();
    Tweens = injector.Get<engine::TweenManager>();
}

void LevelBarController::Init(bool player, PlayerGameResultsModel& /*results*/,
                              PlayerInformationModel& /*info*/) {
    // Tweens serves as the mark of a finished injection, since Inject sets it last.
    InjectIfNeeded(*this, Tweens);
    isPlayer = player;
}

float LevelBarController::BarProgress(std::span<const int> thresholds, int xp, int level) {
    // Entry n is the experience at which level n ends, so a level equal to the table's size is the
    // top one. An empty table makes every level count as full.
    if (level < 0 || static_cast<std::size_t>(level) >= thresholds.size()) {
        return 1.0f;
    }
    // Level 0 starts from zero. With thresholds 100 and 300, level 1 at 150 experience gives (150
    // - 100) / (300 - 100) = 0.25, and at 350 it gives 1.25.
    const double lower = level == 0 ? 0.0 : thresholds[static_cast<std::size_t>(level) - 1];
    const double upper = thresholds[static_cast<std::size_t>(level)];
    if (upper <= lower) {
        return 1.0f;  // nothing to fill between equal thresholds
    }
    return static_cast<float>((xp - lower) / (upper - lower));
}

// The span views the config's own list and copies nothing, so use it at once and do not store it.
// Without a config or an entry for the game it is empty.
std::span<const int> LevelBarController::Thresholds(core::GameTypes game) const {
    if (!ConfigModel) {
        return {};
    }
    auto it = ConfigModel->TableXPRequired.find(game);
    if (it == ConfigModel->TableXPRequired.end()) {
        return {};
    }
    return it->second;
}

float LevelBarController::BarProgress(core::GameTypes game, int xp, int level) const {
    return BarProgress(Thresholds(game), xp, level);
}

void LevelBarController::SetLevel(int level) {
    // Kept even when there is no text to show it, because UpdateLevelBar starts counting from
    // here.
    currentLevel = level;
    if (auto* text = LvlText.Get()) {
        text->SetText(std::to_string(level));
    }
}

void LevelBarController::SetBar(float value) {
    if (auto* slider = SliderBar.Get()) {
        slider->SetValue(value);
    }
}

void LevelBarController::LevelUp(int level) {
    SetLevel(level);
    if (auto* particles = levelUpParticles.Get()) {
        particles->SetActive(true);
        // Each level-up bursts anew, also while an earlier burst is still flying.
        if (auto* burst = particles->GetComponent<engine::ParticleBurst>()) {
            burst->Play();
        }
    }
    // Only the local player's bar sounds, so two bars levelling together do not play it twice.
    if (isPlayer && PlayLevelUpSoundSignal) {
        PlayLevelUpSoundSignal->Dispatch();
    }
    // Emptied last, so that the next queued step fills the new level from its start.
    SetBar(0.0f);
}

void LevelBarController::UpdateLevelBar(core::GameTypes game, int xp) {
    engine::Slider* slider = SliderBar.Get();
    if (!slider || !Tweens) {
        return;
    }
    const std::span<const int> thresholds = Thresholds(game);
    const int top = static_cast<int>(thresholds.size());
    auto step = [this, slider](float to) {
        return Tweens->To(*slider, &engine::Slider::Value, &engine::Slider::SetValue, to,
                          kStepTime);
    };
    // The whole run is queued now, while currentLevel changes only later as the callbacks fire.
    // This local copy therefore does the counting.
    int level = currentLevel;
    engine::Sequence sequence = Tweens->CreateSequence();
    sequence.Append(step(std::min(BarProgress(thresholds, xp, level), 1.0f)));
    // With thresholds 100 and 300, level 0 and 350 experience, the bar fills, levels to 1, fills,
    // levels to 2 and fills again. The top level always reports 1, so without the second condition
    // the loop would never end.
    while (BarProgress(thresholds, xp, level) >= 1.0f && level < top) {
        const int next = level + 1;
        sequence.AppendCallback([this, next] { LevelUp(next); });
        sequence.Append(step(std::min(BarProgress(thresholds, xp, next), 1.0f)));
        level = next;
    }
    // The queued steps use this component and its slider by raw pointer, so the sequence must not
    // outlive the component.
    sequence.SetOwner(Watch());
    sequence.Play();
}

// A copy starts with the references of the object it was cloned from; here they are exchanged for
// the clone's own parts.
void LevelBarController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(LvlText);
    map.Remap(XPGained);
    map.Remap(SliderBar);
    map.Remap(levelUpParticles);
}

void ResultsLevelBar::Inject(inject::Injector& injector) {
    ConfigModel = injector.Get<core::ConfigModel>();
    AppStateModel = injector.Get<core::AppStateModel>();
    TableConnectionModel = injector.Get<core::TableConnectionModel>();
    Tweens = injector.Get<engine::TweenManager>();
}

void ResultsLevelBar::Init(bool /*isPlayer*/, PlayerGameResultsModel& results,
                           PlayerInformationModel& info) {
    InjectIfNeeded(*this, Tweens);
    LevelBarController* bar = levelBarController.Get();
    if (!bar) {
        return;
    }
    // The bar may not have been initialised yet, and without its config BarProgress would report a
    // full bar.
    InjectIfNeeded(*bar, bar->Tweens);
    const core::GameTypes game = MatchEndFamily(*AppStateModel, *TableConnectionModel);
    bar->SetLevel(info.Level.Value());
    // A gain already present is taken as included in the experience: 350 with a gain of 50 starts
    // the bar at 300. A gain of zero starts it at the current value.
    const int xp0 = info.Xp.Value() - results.XPGained.Value();
    auto found = ConfigModel->TableXPRequired.find(game);
    const std::span<const int> thresholds =
        found == ConfigModel->TableXPRequired.end() ? std::span<const int>{} : found->second;
    const int level0 = core::LevelHelper::CalculateLevel(xp0, thresholds);
    bar->SetLevel(level0);
    bar->SetBar(bar->BarProgress(game, xp0, level0));
    if (auto* gained = bar->XPGained.Get()) {
        gained->SetText("");
    }
    if (results.XPGained.Value() != 0) {
        Update(results, info);
        return;
    }
    // The gain is heard while its message is still being handled: the level update after it
    // has yet to add it to the experience, so the bar takes it one frame later.
    *gained_ = results.XPGained.ValueChanged.Subscribe([this, &results, &info] {
        // Dropped first, so that a further change of the gain cannot start a second run.
        gained_->Disconnect();
        Tweens->DelayedCall(0.0f, [this, &results, &info] { Update(results, info); })
            .SetOwner(Watch());
    });
}

void ResultsLevelBar::Update(PlayerGameResultsModel& results, PlayerInformationModel& info) {
    // Must precede the reset of the gain below, which is itself a change of the watched value.
    gained_->Disconnect();
    LevelBarController* bar = levelBarController.Get();
    if (!bar) {
        return;
    }
    const int amount = results.XPGained.Value();
    if (auto* gained = bar->XPGained.Get()) {
        if (amount > 0) {
            gained->SetText("+" + std::to_string(amount));
            gained->Object().SetLocalScale({0.0f, 0.0f, 0.0f});
            Tweens->ScaleTo(gained->Object(), 1.0f, kGainedPopTime)
                .SetEase(engine::Ease::OutBounce)
                .SetOwner(Watch());
        } else {
            gained->SetText("");
        }
    }
    // Marks the gain as shown; a later Init would otherwise subtract it from the experience and
    // play it again.
    results.XPGained.SetValue(0);
    const core::GameTypes game = MatchEndFamily(*AppStateModel, *TableConnectionModel);
    const int xp = info.Xp.Value();
    // The delay outlasts the pop of the gained text, 2 seconds against 1. The owner is the bar,
    // since the call uses nothing else by pointer.
    Tweens->DelayedCall(kBarDelay, [bar, game, xp] { bar->UpdateLevelBar(game, xp); })
        .SetOwner(bar->Watch());
}

void ResultsLevelBar::OnEnd() {
    // The listener holds this component and both models by reference, so it must go when the
    // component ends.
    gained_->Disconnect();
}

void ResultsLevelBar::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(levelBarController);
}

}  // namespace baize::table
