/*
 * Fills the stake and prize labels from the chosen table's configuration, and removes both
 * displays when the game is not ranked. The labels look the configuration up in PostConstruct,
 * which needs the models that Inject supplies; the fee is written at once, while the prize is only
 * stored until StartAnimation counts up to it. The two selectors do their work in Apply, one by
 * deactivating its object, the other by emptying a spawner.
 */
#include "lobby/matchmaking/MatchingLabels.h"

#include <cmath>

#include "common/format/GamechipsHelpers.h"
#include "common/spawn/TemplateSpawner.h"
#include "core/models/ConfigModel.h"
#include "core/models/TableConnectionModel.h"
#include "core/state/AppStateModel.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "inject/Injector.h"
#include "shell/localization/IAfterUpdateText.h"

namespace baize::lobby {

std::optional<core::TableConfigData> ChosenTableConfig(const core::AppStateModel& state,
                                                       const core::ConfigModel& config) {
    if (!state.CurrentGame()) {
        return std::nullopt;
    }
    // The lookup has two levels, first the game and then the stake within it; a miss at either
    // gives an empty result, which callers must check before use.
    const auto game = config.TableConfigs.find(*state.CurrentGame());
    if (game == config.TableConfigs.end()) {
        return std::nullopt;
    }
    const auto stake = game->second.TableConfigs.find(state.CurrentStake());
    if (stake == game->second.TableConfigs.end()) {
        return std::nullopt;
    }
    return stake->second;
}

void MatchingPlayerStake::Inject(inject::Injector& injector) {
    AppStateModel = injector.TryGet<core::AppStateModel>();
    ConfigModel = injector.TryGet<core::ConfigModel>();
}

void MatchingPlayerStake::PostConstruct() {
    if (!AppStateModel || !ConfigModel) {
        return;
    }
    const auto config = ChosenTableConfig(*AppStateModel, *ConfigModel);
    if (!config) {
        return;
    }
    if (auto* text = GetComponent<engine::Text>()) {
        // The cost is widened to 64 bits before multiplying, so the product cannot overflow an
        // int. A cost of 25 is formatted as 250.
        text->SetText(
            core::TableConfigData::FormatValue(static_cast<std::int64_t>(config->Cost) * 10));
    }
    // Runs after the text is set, so that these components see the new value.
    for (auto* after : Object().GetComponents<shell::IAfterUpdateText>()) {
        after->AfterUpdateText();
    }
}

void MatchingPrizeLabel::Inject(inject::Injector& injector) {
    AppStateModel = injector.TryGet<core::AppStateModel>();
    ConfigModel = injector.TryGet<core::ConfigModel>();
}

void MatchingPrizeLabel::PostConstruct() {
    if (!AppStateModel || !ConfigModel) {
        return;
    }
    if (const auto config = ChosenTableConfig(*AppStateModel, *ConfigModel)) {
        // Stored already multiplied: a configured 450 becomes 4500. Without a configuration it
        // stays 0 and the count goes from 0 to 0.
        Prize = config->Prize * 10;
    }
}

void MatchingPrizeLabel::Show(std::int64_t value) {
    if (auto* text = GetComponent<engine::Text>()) {
        text->SetText(common::GamechipsHelpers::NumberWithFormat(value));
    }
}

void MatchingPrizeLabel::StartAnimation() {
    engine::TweenManager& tweens = GetEngine().Tweens();
    // Shown at once, so the label reads zero during the start delay instead of keeping its earlier
    // text.
    Show(0);
    // The count starts at 0.5 and ends at 2.1. Being linear, a prize of 4500 reads 2250 after 0.8
    // of counting.
    tweens
        .To<float>([] { return 0.0f; },
                   [this](float v) { Show(static_cast<std::int64_t>(std::lround(v))); },
                   static_cast<float>(Prize), kCountTime)
        .SetEase(engine::Ease::Linear)
        .SetDelay(kStartDelay)
        .SetOwner(Watch());
    // Shares the count's delay but runs slightly longer: 18 passes of 0.1 take 1.8 against 1.6.
    // The closing step brings the scale back to 1.
    auto pulse = tweens.CreateSequence();
    pulse.SetOwner(Watch()).SetDelay(kStartDelay);
    pulse.Append(tweens.ScaleTo(Object(), kPulseScale, kPulseTime)
                     .SetLoops(kPulses, engine::LoopType::Yoyo));
    pulse.Append(tweens.ScaleTo(Object(), 1.0f, kPulseTime));
}

// Stops the count and the pulse together; the count's setter captures this and must not run once
// the label is gone.
void MatchingPrizeLabel::OnEnd() {
    GetEngine().Tweens().KillByOwner(*this);
}

void FriendsMatchingStakeSelector::Inject(inject::Injector& injector) {
    TableConnectionModel = injector.TryGet<core::TableConnectionModel>();
}

// A missing model counts as ranked here, so the stake stays visible.
void FriendsMatchingStakeSelector::Apply() {
    if (TableConnectionModel && !TableConnectionModel->IsRankedGame()) {
        Object().SetActive(false);
    }
}

void FriendsPrizeViewSelector::Inject(inject::Injector& injector) {
    TableConnectionModel = injector.TryGet<core::TableConnectionModel>();
    AppStateModel = injector.TryGet<core::AppStateModel>();
}

// Works by taking the template away, so it must run before the spawner on the same object uses it.
void FriendsPrizeViewSelector::Apply() {
    if (TableConnectionModel && !TableConnectionModel->IsRankedGame()) {
        if (auto* spawner = GetComponent<common::TemplateSpawner>()) {
            spawner->SetTemplateToInstantiate(nullptr);
        }
    }
}

}  // namespace baize::lobby
