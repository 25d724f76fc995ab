#pragma once

#include <memory>
#include <optional>

#include "common/spawn/InjectedBehaviour.h"
#include "common/spawn/SpawnRoles.h"
#include "core/models/TableConfigData.h"
#include "engine/scene/NotCloned.h"
#include "engine/tween/Tween.h"

namespace baize::core {
class AppStateModel;
class ConfigModel;
class TableConnectionModel;
}  // namespace baize::core

namespace baize::lobby {

// The configuration of the chosen game and stake; none when it is missing.
std::optional<core::TableConfigData> ChosenTableConfig(const core::AppStateModel& state,
                                                       const core::ConfigModel& config);

// The entry fee of the chosen stake, in display units.
class MatchingPlayerStake
    : public engine::Cloneable<MatchingPlayerStake, common::InjectedBehaviour> {
public:
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<core::ConfigModel> ConfigModel;

    bool RequiresContext() const override { return false; }
    void Inject(inject::Injector& injector) override;
    void PostConstruct() override;
};

// The prize of the chosen stake, counted up during the reveal while the label pulses.
class MatchingPrizeLabel : public engine::Cloneable<MatchingPrizeLabel, common::InjectedBehaviour> {
public:
    static constexpr float kStartDelay = 0.5f;
    static constexpr float kCountTime = 1.6f;
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseTime = 0.1f;
    static constexpr int kPulses = 18;

    int Prize = 0;
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<core::ConfigModel> ConfigModel;

    bool RequiresContext() const override { return false; }
    void Inject(inject::Injector& injector) override;
    void PostConstruct() override;
    void StartAnimation();

protected:
    void OnEnd() override;

private:
    void Show(std::int64_t value);
};

// Hides its object for a friend match, whose stake is not shown.
class FriendsMatchingStakeSelector
    : public engine::Cloneable<FriendsMatchingStakeSelector, common::InjectedBehaviour>,
      public common::IBeforSpawner {
public:
    std::shared_ptr<core::TableConnectionModel> TableConnectionModel;

    bool RequiresContext() const override { return false; }
    void Inject(inject::Injector& injector) override;
    void Apply() override;
};

// Spawns no prize view for a friend match.
class FriendsPrizeViewSelector
    : public engine::Cloneable<FriendsPrizeViewSelector, common::InjectedBehaviour>,
      public common::IBeforSpawner {
public:
    std::shared_ptr<core::TableConnectionModel> TableConnectionModel;
    std::shared_ptr<core::AppStateModel> AppStateModel;

    bool RequiresContext() const override { return false; }
    void Inject(inject::Injector& injector) override;
    void Apply() override;
};

}  // namespace baize::lobby
