#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "common/spawn/SpawnRoles.h"

namespace baize::core {
class AppStateModel;
class PendingAchievementsModel;
}  // namespace baize::core

namespace baize::table {

// Hides the large picture it spawns when the notice lists more than one achievement.
class AchievementImageEnabler
    : public engine::Cloneable<AchievementImageEnabler, common::InjectedBehaviour>,
      public common::IInitializer {
public:
    int initializeOrder = 0;

    std::shared_ptr<core::PendingAchievementsModel> PendingAchievementsModel;
    std::shared_ptr<core::AppStateModel> AppStateModel;

    void Inject(inject::Injector& injector) override;
    int InitializeOrder() const override { return initializeOrder; }
    void Initialize(engine::SceneObject& spawnedObject) override;
};

// Hides its own object when it first starts with more than one achievement pending.
class ShineVisibilityController
    : public engine::Cloneable<ShineVisibilityController, common::InjectedBehaviour> {
public:
    std::shared_ptr<core::PendingAchievementsModel> PendingAchievementsModel;
    std::shared_ptr<core::AppStateModel> AppStateModel;

    void Inject(inject::Injector& injector) override;

protected:
    void OnStart() override;
};

// Each time its object is enabled, on the next frame, keeps the top bar of the same object from
// showing in GAME_MODE_SELECT.
class TopBarBehaviourSetter : public engine::Cloneable<TopBarBehaviourSetter> {
protected:
    void OnEnable() override;
};

}  // namespace baize::table
