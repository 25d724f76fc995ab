/*
 * Runs the window that tells the player about achievements earned in the current game. OnStart
 * remembers the game, fetches its pending achievements through Pending, prepares sharing for the
 * first one and lets FillList create an item for each. CloseWindow asks for the window to be
 * closed and runs the caller's follow-up action. OnEnd removes the game's achievements from the
 * pending model, so they stay available to the notice's other components until then.
 */
#include "table/achievements/AchievementNotificationController.h"

#include <stdexcept>

#include "common/spawn/SceneObjectHelper.h"
#include "core/models/AchievementsConfigModel.h"
#include "core/models/PendingAchievementsModel.h"
#include "core/signals/WindowSignals.h"
#include "core/state/AppStateModel.h"
#include "core/types/NotImplementedError.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "inject/Injector.h"
#include "shell/bonus/ShareController.h"
#include "shell/components/ShowScrollElementsAnimator.h"
#include "shell/localization/IVocabularyService.h"
#include "shell/text/ZtBitmapFont.h"
#include "table/achievements/AchievementNotifItemController.h"

namespace baize::table {

void AchievementNotificationController::Inject(inject::Injector& injector) {
    PendingAchievementsModel = injector.Get<core::PendingAchievementsModel>();
    AppStateModel = injector.Get<core::AppStateModel>();
    // The achievement configuration and the vocabulary are optional: without the first there is
    // nothing to share, and without the second the keys are shown as text. The injector itself is
    // kept because FillList needs it to create and inject items.
    AchievementsConfigModel = injector.TryGet<core::AchievementsConfigModel>();
    CloseTopWindowSignal = injector.Get<core::CloseTopWindowSignal>();
    Vocabulary = injector.TryGet<shell::IVocabularyService>();
    Injector = injector.Get<inject::Injector>();
}

void AchievementNotificationController::RemapReferences(const engine::ReferenceMap& map) {
    WindowController::RemapReferences(map);
    map.Remap(scrollGroup);
    map.Remap(scrollRect);
    map.Remap(congratulationsText);
    map.Remap(okButton);
    map.Remap(shareController);
    map.Remap(listAnimator);
    map.Remap(snookerPlayers);
}

// Other components of the notice call this too, so they all decide from the same list. A missing
// model, state or current game gives an empty list, and so does a lookup that throws out_of_range;
// callers need no checks of their own.
std::vector<core::AchievementModel> AchievementNotificationController::Pending(
    core::PendingAchievementsModel* model, core::AppStateModel* state) {
    if (!model || !state || !state->CurrentGame()) {
        return {};
    }
    try {
        return model->GetPendingAchievements(*state->CurrentGame());
    } catch (const std::out_of_range&) {
        return {};
    }
}

// Both arguments are zero-based indexes, first into the achievements and then into that
// achievement's levels. The sign is tested before the cast, because a negative number would turn
// into a huge size_t. An index outside the table gives an empty name.
std::string AchievementNotificationController::BackupSprite(int id, int levelIndex) const {
    if (id < 0 || static_cast<size_t>(id) >= achievementSprites.size()) {
        return {};
    }
    const auto& sprites = achievementSprites[static_cast<size_t>(id)].sprites;
    if (levelIndex < 0 || static_cast<size_t>(levelIndex) >= sprites.size()) {
        return {};
    }
    return sprites[static_cast<size_t>(levelIndex)];
}

std::string AchievementNotificationController::Text(const std::string& key) const {
    return Vocabulary ? Vocabulary->GetIDS(key) : key;
}

void AchievementNotificationController::OnStart() {
    // The game is remembered here so that OnEnd removes the achievements of the game this window
    // was opened for, even if the current game has changed by then.
    game_ = AppStateModel ? AppStateModel->CurrentGame() : std::nullopt;
    if (auto* ok = okButton.Get()) {
        Connections() += ok->AddOnClick([this] { CloseWindow(); });
    }
    const auto pending = Pending(PendingAchievementsModel.get(), AppStateModel.get());
    // Only the first achievement can be shared, however many are listed.
    if (!pending.empty()) {
        SetupShare(pending.front());
    }
    if (auto* text = congratulationsText.Get()) {
        text->SetText(Text("IDS_CONGRATULATIONS"));
    }
    FillList(pending);
    // The animator is opened after FillList, so that the new items already exist when it starts.
    if (auto* animator = listAnimator.Get()) {
        animator->Open();
    }
}

void AchievementNotificationController::SetupShare(const core::AchievementModel& first) {
    auto* share = shareController.Get();
    if (!share || !AchievementsConfigModel) {
        return;
    }
    const auto& configs = AchievementsConfigModel->achievements;
    // Pending achievements carry their own level number; LevelIndex turns it into the index used
    // for the configuration, the texts and the sprites.
    const int level = LevelIndex(first.Level);
    if (first.Id < 0 || static_cast<size_t>(first.Id) >= configs.size()) {
        engine::Log::Warning("Achievement ", first.Id, " has no configuration; nothing to share");
        return;
    }
    const auto& config = configs[static_cast<size_t>(first.Id)];
    // An achievement configured without levels counts as having one, so level index 0 passes and
    // index 1 is refused.
    const size_t levels = config.levels.empty() ? 1 : config.levels.size();
    if (static_cast<size_t>(level) >= levels) {
        engine::Log::Warning("Achievement ", first.Id, " has no level ", level,
                             "; nothing to share");
        return;
    }
    // For id 3 and level index 1 the shared picture is "shares/achievements/3_1.png".
    share->Init(
        Text(config.GetTitleIds(level)), Text(config.GetDescriptionIds(level)),
        "shares/achievements/" + std::to_string(first.Id) + "_" + std::to_string(level) + ".png",
        Text("IDS_PLAY_FOR_FREE"));
}

void AchievementNotificationController::FillList(
    const std::vector<core::AchievementModel>& pending) {
    // This runs before the checks below, so the players are hidden for a longer list even when no
    // items can be created.
    if (pending.size() > 1) {
        if (auto* players = snookerPlayers.Get()) {
            players->SetActive(false);
        }
    }
    engine::SceneObject* group = scrollGroup.Get();
    if (!group || !itemTemplate || !Injector) {
        return;
    }
    // The items are kept as references because the delayed call further down may run after some of
    // them are gone.
    std::vector<engine::Ref<engine::SceneObject>> items;
    for (const auto& achievement : pending) {
        engine::SceneObject& item =
            common::SceneObjectHelper::InstantiateWithSubTemplates(*itemTemplate, *Injector);
        item.SetParent(group, false);
        items.emplace_back(item);
        const int level = LevelIndex(achievement.Level);
        if (auto* controller = item.GetComponentInChildren<AchievementNotifItemController>(true)) {
            // Injection has to come first: SetupItem uses the vocabulary and the assets, and
            // without them it would show bare keys and the backup sprite.
            controller->InjectWith(*Injector);
            controller->SetupItem(achievement.Id, level, BackupSprite(achievement.Id, level));
        }
    }
    auto& tweens = GetEngine().Tweens();
    // The fonts are refreshed after a delay instead of right after the items are created. The call
    // belongs to this window, so OnEnd cancels it if the window closes sooner.
    tweens
        .DelayedCall(textRefreshDelay,
                     [items] {
                         for (const auto& ref : items) {
                             if (auto* item = ref.Get()) {
                                 for (auto* font :
                                      item->GetComponentsInChildren<shell::ZtBitmapFont>(true)) {
                                     font->AfterUpdateText();
                                 }
                             }
                         }
                     })
        .SetOwner(Watch());
    engine::Ref<engine::ScrollRect> scroll = scrollRect;
    // Twice the delay puts the scroll reset after the font refresh: with a delay of 0.1 seconds,
    // the fonts follow at 0.1 and the list returns to its start at 0.2.
    tweens
        .DelayedCall(2.0f * textRefreshDelay,
                     [scroll] {
                         if (auto* rect = scroll.Get()) {
                             rect->SetHorizontalNormalizedPosition(0.0f);
                         }
                     })
        .SetOwner(Watch());
}

void AchievementNotificationController::Activate() {
    WindowController::Activate();
    Object().SetActive(true);
}

// Throws instead of returning a made-up place, so code that handles windows in general must not
// ask this one.
shop::PurchasePlaces AchievementNotificationController::GetAnalyticsPurchasePlace() const {
    throw core::NotImplementedError("The achievements notice has no purchase place");
}

void AchievementNotificationController::CloseWindow() {
    if (CloseTopWindowSignal) {
        CloseTopWindowSignal->Dispatch();
    }
    // The action is taken out and cleared before it is called, so it runs once, even if it leads
    // back into CloseWindow. It runs after the close signal has been dispatched.
    auto action = std::move(*onCloseWindowAction);
    *onCloseWindowAction = nullptr;
    if (action) {
        action();
    }
}

void AchievementNotificationController::OnEnd() {
    // The click handler captures this window, so its connection is dropped before the window goes
    // away.
    Connections().Clear();
    GetEngine().Tweens().KillByOwner(Watch());
    // The achievements are removed however the window came to end, not only through the OK button.
    // If no game was known at the start, nothing is removed.
    if (PendingAchievementsModel && game_) {
        PendingAchievementsModel->Remove(*game_);
    }
}

}  // namespace baize::table
