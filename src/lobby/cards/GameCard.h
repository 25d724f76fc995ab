#pragma once

#include <memory>
#include <vector>

#include "common/spawn/InjectedBehaviour.h"
#include "common/spawn/SpawnRoles.h"
#include "core/types/GameTypes.h"
#include "engine/event/Connection.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "engine/template/ReferenceMap.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "shell/localization/VocabularyTextSetter.h"

namespace baize::core {
class AppStateModel;
class ConfigModel;
class GamesInfoModel;
class PlayerGamestateModel;
class PlayerInfoUpdatedSignal;
}  // namespace baize::core
namespace baize::engine {
class Slider;
class Text;
}  // namespace baize::engine
namespace baize::shell {
class VocabularyTextSetter;
}

namespace baize::lobby {

// The content of a game card: the player's level and experience in the game and the players
// online, counted again every 15 s.
class GameTypeContentController
    : public engine::Cloneable<GameTypeContentController, common::InjectedBehaviour> {
public:
    static constexpr float kRefreshInterval = 15.0f;
    static constexpr float kCountTime = 0.5f;

    core::GameTypes GameType = core::GameTypes::Billiard8;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Slider> levelProgresSlider;
    engine::Ref<shell::VocabularyTextSetter> playersOnlineText;
    int playersOnline = 0;

    std::shared_ptr<core::GamesInfoModel> GamesInfoModel;
    std::shared_ptr<core::PlayerGamestateModel> PlayerGamesatateModel;
    std::shared_ptr<core::PlayerInfoUpdatedSignal> PlayerUpdated;
    std::shared_ptr<core::ConfigModel> ConfigModel;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override {
        map.Remap(levelText);
        map.Remap(levelProgresSlider);
        map.Remap(playersOnlineText);
    }

    // The bar's fill for level L and experience X with the cumulative thresholds T; full past
    // the last threshold or when a threshold step is not positive.
    static float ExperienceFraction(int level, int xp, const std::vector<int>& thresholds);
    int CountPlayers() const;

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    void RefreshLevel();
    void ShowPlayers(int count);
    void ScheduleRefresh();

    engine::NotCloned<engine::Connection> playerUpdated_;
    engine::NotCloned<engine::Tween> refresh_;
    engine::NotCloned<engine::Tween> count_;
};

// Makes a spawned card the card of one game: a tap chooses the game.
class ChooseGameInitializer
    : public engine::Cloneable<ChooseGameInitializer, common::InjectedBehaviour>,
      public common::IInitializer {
public:
    core::GameTypes GameType = core::GameTypes::Billiard8;
    int initializeOrder = 0;
    std::shared_ptr<core::AppStateModel> AppStateModel;

    bool RequiresContext() const override { return false; }
    void Inject(inject::Injector& injector) override;
    int InitializeOrder() const override { return initializeOrder; }
    void Initialize(engine::SceneObject& spawnedObject) override;
};

}  // namespace baize::lobby
