#pragma once

#include <memory>
#include <span>

#include "common/spawn/InjectedBehaviour.h"
#include "core/types/GameTypes.h"
#include "engine/event/Connection.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "table/match/end/IPlayerResults.h"

namespace baize::core {
class AppStateModel;
class ConfigModel;
class TableConnectionModel;
}  // namespace baize::core
namespace baize::engine {
class SceneObject;
class Slider;
class Text;
class TweenManager;
}  // namespace baize::engine

namespace baize::table {

class PlayLevelUpSoundSignal;

// A player's level bar: the level text, the share of the level done, and the run to a new
// experience value that plays each level crossed on the way.
class LevelBarController : public engine::Cloneable<LevelBarController, common::InjectedBehaviour>,
                           public IPlayerResults {
public:
    static constexpr float kStepTime = 0.6f;

    LevelBarController() = default;
    LevelBarController(const LevelBarController& other)
        : Cloneable(other),
          LvlText(other.LvlText),
          XPGained(other.XPGained),
          SliderBar(other.SliderBar),
          levelUpParticles(other.levelUpParticles) {}

    void Inject(inject::Injector& injector) override;
    void Init(bool isPlayer, PlayerGameResultsModel& results,
              PlayerInformationModel& info) override;

    // The share of `level` that `xp` has done: 1 at or past the top level, and between equal
    // thresholds; more than 1 once the level's end is passed.
    static float BarProgress(std::span<const int> thresholds, int xp, int level);
    float BarProgress(core::GameTypes game, int xp, int level) const;

    void SetLevel(int level);
    void SetBar(float value);
    // Runs the bar from where it stands to `xp`, level by level.
    void UpdateLevelBar(core::GameTypes game, int xp);

    int CurrentLevel() const { return currentLevel; }
    bool IsPlayer() const { return isPlayer; }

    engine::Ref<engine::Text> LvlText;
    engine::Ref<engine::Text> XPGained;
    engine::Ref<engine::Slider> SliderBar;
    engine::Ref<engine::SceneObject> levelUpParticles;

    std::shared_ptr<core::ConfigModel> ConfigModel;
    std::shared_ptr<table::PlayLevelUpSoundSignal> PlayLevelUpSoundSignal;
    std::shared_ptr<engine::TweenManager> Tweens;

protected:
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    std::span<const int> Thresholds(core::GameTypes game) const;
    void LevelUp(int level);

    int currentLevel = 0;
    bool isPlayer = false;
};

// Starts the bar at the experience before this game and runs it to the new one once the gain is
// known (it may come after the screen opened).
class ResultsLevelBar : public engine::Cloneable<ResultsLevelBar, common::InjectedBehaviour>,
                        public IPlayerResults {
public:
    static constexpr float kBarDelay = 2.0f;
    static constexpr float kGainedPopTime = 1.0f;

    ResultsLevelBar() = default;
    ResultsLevelBar(const ResultsLevelBar& other)
        : Cloneable(other), levelBarController(other.levelBarController) {}

    void Inject(inject::Injector& injector) override;
    void Init(bool isPlayer, PlayerGameResultsModel& results,
              PlayerInformationModel& info) override;

    engine::Ref<LevelBarController> levelBarController;

    std::shared_ptr<core::ConfigModel> ConfigModel;
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<core::TableConnectionModel> TableConnectionModel;
    std::shared_ptr<engine::TweenManager> Tweens;

protected:
    void OnEnd() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    void Update(PlayerGameResultsModel& results, PlayerInformationModel& info);

    engine::NotCloned<engine::Connection> gained_;
};

}  // namespace baize::table
