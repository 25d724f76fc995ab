/*
 * Prepares a spawned mode card and maps a tap on it to a state transition. The mode initializer
 * works out whether the mode is available, installs the click action, then passes the title, the
 * player count source and the active state to the card's controller, which switches the visible
 * parts. Choosing a mode writes the real game type into the shared state model before the
 * transition is taken. A smaller initializer serves a quick game card that only takes the
 * transition.
 */
#include "lobby/cards/GameModeCard.h"

#include <exception>

#include "core/state/AppStateModel.h"
#include "core/types/GameTypesHelper.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "inject/Injector.h"
#include "lobby/cards/CardButtonController.h"
#include "lobby/cards/CardImageController.h"
#include "lobby/cards/PlayersOnline.h"
#include "lobby/cards/StateMoves.h"
#include "shell/analytics/AnalyticsEvents.h"
#include "shell/analytics/AnalyticsService.h"
#include "shell/localization/VocabularyTextSetter.h"

namespace baize::lobby {

using core::AppTransitions;

// The names go into the analytics event, so changing one changes what is reported. A value without
// a case comes back as its number, for example "42".
std::string GameModeName(GameModeType mode) {
    switch (mode) {
    case GameModeType::QUICK_GAME:
        return "QUICK_GAME";
    case GameModeType::TOURNAMENT:
        return "TOURNAMENT";
    case GameModeType::PRACTISE:
        return "PRACTISE";
    case GameModeType::EXPERT:
        return "EXPERT";
    case GameModeType::TUTORIAL:
        return "TUTORIAL";
    case GameModeType::SNOOKERSIX:
        return "SNOOKERSIX";
    }
    return std::to_string(static_cast<int>(mode));
}

// Searched for on each call instead of being stored, so the result follows the card's current
// parent; callers must handle null.
CardImageController* GameModeController::CardImage() const {
    return Object().GetComponentInParent<CardImageController>(true);
}

// A missing image controller is only logged; SetActiveState then skips the image and still
// switches the other parts.
void GameModeController::Start() {
    if (!CardImage()) {
        engine::Log::Error("GameModeController: no CardImageController above card ",
                           Object().Name());
    }
}

void GameModeController::SetGameModeTitle(const std::string& key) {
    if (shell::VocabularyTextSetter* title = gameModeTitle.Get()) {
        title->SetIDS(key);
    }
}

// The title and the ribbon are opposites: an active card shows its title, an inactive one its
// ribbon. The player count follows the same flag, so a caller that wants it hidden on an active
// card must say so after this call.
void GameModeController::SetActiveState(bool active) {
    if (CardImageController* image = CardImage()) {
        image->SetCardAvaliability(active);
    }
    if (engine::SceneObject* ribbon = commingSoonRibbon.Get()) {
        ribbon->SetActive(!active);
    }
    if (shell::VocabularyTextSetter* title = gameModeTitle.Get()) {
        title->Object().SetActive(active);
    }
    SetActivePlayersOnline(active);
}

void GameModeController::SetActivePlayersOnline(bool active) {
    if (GameModePlayersOnlineUpdater* updater = playersOnlineUpdater.Get()) {
        updater->Object().SetActive(active);
    }
}

void GameModeController::SetPlayersOnlineUpdateData(core::RealGameTypes realGameType,
                                                    bool tournament) {
    if (GameModePlayersOnlineUpdater* updater = playersOnlineUpdater.Get()) {
        updater->realGameType = realGameType;
        updater->isTournament = tournament;
        // Enabled last, so the updater has its game and cup flag before it is switched on.
        updater->SetEnabled(true);
    }
}

// Overload resolution picks the field: a core::GameTypes value or an empty optional lands here and
// sets gameType, while a core::RealGameTypes value sets realGameType above. Neither overload
// clears the other's field.
void GameModeController::SetPlayersOnlineUpdateData(std::optional<core::GameTypes> gameType,
                                                    bool tournament) {
    if (GameModePlayersOnlineUpdater* updater = playersOnlineUpdater.Get()) {
        updater->gameType = gameType;
        updater->isTournament = tournament;
        updater->SetEnabled(true);
    }
}

void GameModeInitializer::Inject(inject::Injector& injector) {
    AppStateModel = injector.TryGet<core::AppStateModel>();
    AnalyticsService = injector.TryGet<shell::AnalyticsService>();
    AnalyticsEvents = injector.TryGet<shell::AnalyticsEvents>();
}

// Without a model or a chosen game there is no cup; otherwise only these two games offer one.
bool GameModeInitializer::CupAvailable() const {
    if (!AppStateModel || !AppStateModel->CurrentGame()) {
        return false;
    }
    const core::GameTypes game = *AppStateModel->CurrentGame();
    return game == core::GameTypes::Billiard8 || game == core::GameTypes::Snooker;
}

// The cup test matters only for TOURNAMENT, while isActive can switch off any mode. A TOURNAMENT
// card for a game without cups is inactive even when isActive is true.
bool GameModeInitializer::ActiveState() const {
    return (gameModeType != GameModeType::TOURNAMENT || CupAvailable()) && isActive;
}

void GameModeInitializer::ChooseMode(core::AppStateModel& model, GameModeType mode) {
    // Billiard8 stands in when no game has been chosen, so the conversion below has a value to
    // work on.
    const auto game = model.CurrentGame().value_or(core::GameTypes::Billiard8);
    model.RealGameType = core::GameTypesHelper::ConvertToRealGameType(game);
    switch (mode) {
    case GameModeType::QUICK_GAME:
        TakeTransition(model, AppTransitions::SELECT_GAME_MODE);
        break;
    case GameModeType::TOURNAMENT:
        TakeTransition(model, AppTransitions::SELECT_CUP_MODE);
        break;
    case GameModeType::PRACTISE:
        TakeTransition(model, AppTransitions::BEGIN_TRAINING);
        break;
    case GameModeType::EXPERT:
        // Replaces the converted type set above. The transition is the same as for QUICK_GAME, so
        // RealGameType is what tells the two apart afterwards; SNOOKERSIX works the same way.
        model.RealGameType = core::RealGameTypes::SnookerExpert;
        TakeTransition(model, AppTransitions::SELECT_GAME_MODE);
        break;
    case GameModeType::TUTORIAL:
        TakeTransition(model, AppTransitions::START_TUTORIAL);
        break;
    case GameModeType::SNOOKERSIX:
        model.RealGameType = core::RealGameTypes::SnookerSix;
        TakeTransition(model, AppTransitions::SELECT_GAME_MODE);
        break;
    }
}

// Availability is worked out once, at spawning; a later change of the current game does not update
// this card.
void GameModeInitializer::Initialize(engine::SceneObject& spawnedObject) {
    auto* button = spawnedObject.GetComponentInChildren<CardButtonController>(true);
    auto* controller = spawnedObject.GetComponentInChildren<GameModeController>(true);
    if (!button || !controller) {
        engine::Log::Error("Mode card ", spawnedObject.Name(),
                           " lacks its CardButtonController or GameModeController");
        return;
    }
    const bool active = ActiveState();
    // No player level is checked for a mode card, so the requirement is marked as met.
    button->levelRequirementMeet = true;
    const GameModeType mode = gameModeType;
    auto service = AnalyticsService;
    auto events = AnalyticsEvents;
    // The placeholder (and this initializer) is gone a second after spawning; the action keeps
    // what it needs.
    auto model = AppStateModel;
    button->SetOnClickAction([model, mode, service, events] {
        // The mode is chosen before the report is sent, and a missing analytics service does not
        // stop it.
        if (model) {
            ChooseMode(*model, mode);
        }
        if (service && events) {
            // A failed report ends here as a warning instead of escaping from the tap handler.
            try {
                service->SendEvent(events->PrepareMainLobbySelection(GameModeName(mode)));
            } catch (const std::exception& error) {
                engine::Log::Warning("Lobby selection not reported: ", error.what());
            }
        }
    });
    button->SetButtonInteractable(active);

    controller->SetGameModeTitle(gameModeIDS);
    const bool tournament = gameModeType == GameModeType::TOURNAMENT;
    // These two modes have real game types of their own, so their players are counted under those
    // and not under the type converted from the current game.
    if (gameModeType == GameModeType::EXPERT) {
        controller->SetPlayersOnlineUpdateData(core::RealGameTypes::SnookerExpert, false);
    } else if (gameModeType == GameModeType::SNOOKERSIX) {
        controller->SetPlayersOnlineUpdateData(core::RealGameTypes::SnookerSix, false);
    } else {
        const auto game = AppStateModel ? AppStateModel->CurrentGame() : std::nullopt;
        controller->SetPlayersOnlineUpdateData(
            game ? core::GameTypesHelper::ConvertToRealGameType(*game)
                 : core::RealGameTypes::Undefined,
            tournament);
    }
    controller->SetActiveState(active);
    // Has to follow SetActiveState, which shows the count on every active card. For an active
    // PRACTISE card that call turns it on and this one turns it off again.
    controller->SetActivePlayersOnline(gameModeType != GameModeType::PRACTISE && active);
}

void QuickGameInitializer::Inject(inject::Injector& injector) {
    AppStateModel = injector.TryGet<core::AppStateModel>();
}

// Unlike ChooseMode, this action leaves RealGameType as it stands and sends no report.
void QuickGameInitializer::Initialize(engine::SceneObject& spawnedObject) {
    auto* button = spawnedObject.GetComponentInChildren<CardButtonController>(true);
    if (!button) {
        engine::Log::Error("Quick game card ", spawnedObject.Name(),
                           " lacks its CardButtonController");
        return;
    }
    auto model = AppStateModel;
    // The button is reached through a Ref and checked at tap time, as the action may run long
    // after this method has returned.
    engine::Ref<CardButtonController> ref(*button);
    button->SetOnClickAction([model, ref] {
        if (CardButtonController* b = ref.Get()) {
            b->SetButtonInteractable(false);
        }
        if (model) {
            TakeTransition(*model, AppTransitions::SELECT_GAME_MODE);
        }
    });
}

}  // namespace baize::lobby
