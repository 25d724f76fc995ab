#pragma once

#include <memory>
#include <optional>
#include <string>

#include "common/spawn/InjectedBehaviour.h"
#include "common/spawn/SpawnRoles.h"
#include "core/types/GameTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/template/ReferenceMap.h"
#include "lobby/cards/PlayersOnline.h"
#include "shell/localization/VocabularyTextSetter.h"

namespace baize::core {
class AppStateModel;
}
namespace baize::shell {
class AnalyticsEvents;
class AnalyticsService;
class VocabularyTextSetter;
}  // namespace baize::shell

namespace baize::lobby {

class CardImageController;
class GameModePlayersOnlineUpdater;

enum class GameModeType {
    QUICK_GAME = 0,
    TOURNAMENT = 1,
    PRACTISE = 2,
    EXPERT = 3,
    TUTORIAL = 4,
    SNOOKERSIX = 5
};

std::string GameModeName(GameModeType mode);

// The content of a mode card: title, coming-soon ribbon, players online and the card's look.
class GameModeController : public engine::Cloneable<GameModeController> {
public:
    engine::Ref<engine::SceneObject> commingSoonRibbon;
    engine::Ref<shell::VocabularyTextSetter> gameModeTitle;
    engine::Ref<GameModePlayersOnlineUpdater> playersOnlineUpdater;

    void SetGameModeTitle(const std::string& key);
    void SetActiveState(bool active);
    void SetActivePlayersOnline(bool active);
    void SetPlayersOnlineUpdateData(core::RealGameTypes realGameType, bool tournament);
    void SetPlayersOnlineUpdateData(std::optional<core::GameTypes> gameType, bool tournament);
    // The card image among the parents; null (logged at start) without one.
    CardImageController* CardImage() const;

    void RemapReferences(const engine::ReferenceMap& map) override {
        map.Remap(commingSoonRibbon);
        map.Remap(gameModeTitle);
        map.Remap(playersOnlineUpdater);
    }

protected:
    void Start() override;
};

// Makes a spawned card the card of one mode of the current game.
class GameModeInitializer
    : public engine::Cloneable<GameModeInitializer, common::InjectedBehaviour>,
      public common::IInitializer {
public:
    GameModeType gameModeType = GameModeType::QUICK_GAME;
    std::string gameModeIDS;
    bool isActive = true;
    int initializeOrder = 0;
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<shell::AnalyticsService> AnalyticsService;
    std::shared_ptr<shell::AnalyticsEvents> AnalyticsEvents;

    bool RequiresContext() const override { return false; }
    void Inject(inject::Injector& injector) override;
    int InitializeOrder() const override { return initializeOrder; }
    void Initialize(engine::SceneObject& spawnedObject) override;

    // Cups exist for 8-ball and snooker only.
    bool CupAvailable() const;
    bool ActiveState() const;
    // Writes the real game type of the mode, then takes the mode's transition.
    static void ChooseMode(core::AppStateModel& model, GameModeType mode);
};

// A card whose tap takes the quick game.
class QuickGameInitializer
    : public engine::Cloneable<QuickGameInitializer, common::InjectedBehaviour>,
      public common::IInitializer {
public:
    int initializeOrder = 0;
    std::shared_ptr<core::AppStateModel> AppStateModel;

    bool RequiresContext() const override { return false; }
    void Inject(inject::Injector& injector) override;
    int InitializeOrder() const override { return initializeOrder; }
    void Initialize(engine::SceneObject& spawnedObject) override;
};

}  // namespace baize::lobby
