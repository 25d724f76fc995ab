/*
 * Shows live figures on a game card and turns a tap on it into the choice of that game. The
 * initializer writes its game into the spawned card's content and installs the click action. The
 * content then uses that game as the key for player counts, statistics and experience thresholds,
 * so it must be set before the content starts. After the first display, a repeating timer renews
 * the count and a signal renews the level.
 */
#include "lobby/cards/GameCard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/models/ConfigModel.h"
#include "core/models/GamesInfoModel.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/signals/ParsedResultSignals.h"
#include "core/state/AppStateModel.h"
#include "core/types/GameTypesHelper.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "inject/Injector.h"
#include "lobby/cards/CardButtonController.h"
#include "lobby/cards/StateMoves.h"
#include "shell/localization/TextFormaters.h"
#include "shell/localization/VocabularyTextSetter.h"

namespace baize::lobby {

// Each of these may be absent, so every use is guarded: without the signal, for instance, the
// level is drawn once at start and not again.
void GameTypeContentController::Inject(inject::Injector& injector) {
    GamesInfoModel = injector.TryGet<core::GamesInfoModel>();
    PlayerGamesatateModel = injector.TryGet<core::PlayerGamestateModel>();
    PlayerUpdated = injector.TryGet<core::PlayerInfoUpdatedSignal>();
    ConfigModel = injector.TryGet<core::ConfigModel>();
}

// Experience is a running total, not a count since the last level. With thresholds {100, 250},
// level 1 and 175 experience, the step runs from 100 to 250, and 75 of 150 gives 0.5.
float GameTypeContentController::ExperienceFraction(int level, int xp,
                                                    const std::vector<int>& thresholds) {
    // A negative level cast to size_t would become huge and pass the next test, showing a full bar
    // instead of an early one.
    if (level < 0) {
        level = 0;
    }
    // This also catches an empty list: level 0 is not below size 0, so the bar is full.
    if (static_cast<size_t>(level) >= thresholds.size()) {
        return 1.0f;
    }
    const int from = level == 0 ? 0 : thresholds[static_cast<size_t>(level) - 1];
    const int span = thresholds[static_cast<size_t>(level)] - from;
    if (span <= 0) {
        return 1.0f;  // a step of no experience is already made
    }
    const float fraction = static_cast<float>(xp - from) / static_cast<float>(span);
    // Level and experience can disagree: with the same thresholds, level 1 and 40 experience gives
    // -0.4, which becomes 0.
    return std::clamp(fraction, 0.0f, 1.0f);
}

int GameTypeContentController::CountPlayers() const {
    if (!GamesInfoModel) {
        return 0;
    }
    // -1 is "not counted" (a game without cups), not one player fewer.
    const int ranked = GamesInfoModel->GetAllPlayersFor(GameType);
    const int cups = GamesInfoModel->GetAllTournamentPlayersFor(GameType);
    // The -1 is passed on only if neither figure is counted; 12 ranked and -1 for cups gives 12,
    // not 11.
    if (ranked < 0 && cups < 0) {
        return -1;
    }
    return std::max(ranked, 0) + std::max(cups, 0);
}

void GameTypeContentController::OnStart() {
    if (PlayerUpdated) {
        *playerUpdated_ = PlayerUpdated->AddListener([this] { RefreshLevel(); });
    }
    // The first count is shown at once; later ones roll on from the value stored here.
    playersOnline = CountPlayers();
    ShowPlayers(playersOnline);
    RefreshLevel();
    ScheduleRefresh();
}

// A one-shot call that arms itself again, so one refresh is pending at a time. Each run rolls the
// number linearly to the new count: from 100 to 110 in half a second, it reads 105 midway.
void GameTypeContentController::ScheduleRefresh() {
    *refresh_ = GetEngine()
                    .Tweens()
                    .DelayedCall(kRefreshInterval,
                                 [this] {
                                     const int target = CountPlayers();
                                     // Copied because the running tween overwrites playersOnline,
                                     // while its start value must stay fixed.
                                     const int from = playersOnline;
                                     *count_ =
                                         GetEngine()
                                             .Tweens()
                                             .To<float>([from] { return static_cast<float>(from); },
                                                        [this](float v) {
                                                            // Storing the rounded value on each step lets the
                                                            // next refresh start from the number on screen.
                                                            playersOnline =
                                                                static_cast<int>(std::lround(v));
                                                            ShowPlayers(playersOnline);
                                                        },
                                                        static_cast<float>(target), kCountTime)
                                             .SetEase(engine::Ease::Linear)
                                             .SetOwner(Watch());
                                     // The new call's handle replaces the old one in refresh_, so
                                     // OnEnd kills the call that is still pending.
                                     ScheduleRefresh();
                                 })
                    .SetOwner(Watch());
}

void GameTypeContentController::ShowPlayers(int count) {
    if (shell::VocabularyTextSetter* setter = playersOnlineText.Get()) {
        setter->Set("IDS_PLAYERS_ONLINE",
                    std::make_shared<shell::AppendTextFormater>(
                        "", " {0}", std::vector<std::string>{std::to_string(count)}),
                    {});
    }
}

// Runs at start and on each player update; until a game state exists it leaves the text and bar
// untouched.
void GameTypeContentController::RefreshLevel() {
    if (!PlayerGamesatateModel || !PlayerGamesatateModel->playerGamestate) {
        return;
    }
    const auto& statistics = PlayerGamesatateModel->GameStatisticsModel();
    const auto found = statistics.find(GameType);
    // A game without statistics counts as level 0 with no experience.
    const int level = found == statistics.end() ? 0 : found->second.Level;
    const int xp = found == statistics.end() ? 0 : found->second.Xp;
    if (engine::Text* text = levelText.Get()) {
        text->SetText(std::to_string(level));
    }
    if (engine::Slider* slider = levelProgresSlider.Get()) {
        // Static, so the pointer stays valid; being empty, it fills the bar for a game that has no
        // thresholds.
        static const std::vector<int> kNone;
        const std::vector<int>* thresholds = &kNone;
        if (ConfigModel) {
            if (auto it = ConfigModel->TableXPRequired.find(GameType);
                it != ConfigModel->TableXPRequired.end()) {
                thresholds = &it->second;
            }
        }
        slider->SetValue(ExperienceFraction(level, xp, *thresholds));
    }
}

// The listener and both tweens hold a raw this, so they must be stopped before the object goes
// away.
void GameTypeContentController::OnEnd() {
    playerUpdated_->Disconnect();
    refresh_->Kill();
    count_->Kill();
}

void ChooseGameInitializer::Inject(inject::Injector& injector) {
    AppStateModel = injector.TryGet<core::AppStateModel>();
}

// Both parts are looked up before anything is changed, so an incomplete card is logged and left as
// it was.
void ChooseGameInitializer::Initialize(engine::SceneObject& spawnedObject) {
    auto* button = spawnedObject.GetComponentInChildren<CardButtonController>(true);
    auto* content = spawnedObject.GetComponentInChildren<GameTypeContentController>(true);
    if (!button || !content) {
        engine::Log::Error("Game card ", spawnedObject.Name(),
                           " lacks its CardButtonController or GameTypeContentController");
        return;
    }
    content->GameType = GameType;
    // The action captures copies rather than this, so it does not depend on the initializer still
    // existing when the card is tapped.
    const core::GameTypes game = GameType;
    auto model = AppStateModel;
    engine::Ref<CardButtonController> ref(*button);
    button->SetOnClickAction([model, game, ref] {
        if (CardButtonController* b = ref.Get()) {
            // Disabled before the transition so that a second tap does not choose the game again.
            b->SetButtonInteractable(false);
        }
        if (!model) {
            return;
        }
        // The game and its real type are stored before the transition, so code that runs on the
        // state change already finds them.
        model->SetCurrentGame(game);
        model->RealGameType = core::GameTypesHelper::ConvertToRealGameType(game);
        TakeTransition(*model, core::AppTransitions::SELECT_GAME);
    });
}

}  // namespace baize::lobby
