/*
 * Holds the parts that make up one player, four behind shared pointers and the statistics by
 * value. Setters replace a whole part, so whoever still holds the old pointer keeps the old
 * object. A shared part is null until its setter has run; PlayerGamestate fills all four in its
 * constructor, a plain PlayerInfo fills none.
 */
#pragma once

#include <map>
#include <memory>

#include "core/models/ExtrasModel.h"
#include "core/models/GameStatisticsModel.h"
#include "core/models/PlayerGameplayModel.h"
#include "core/models/PlayerInventoryModel.h"
#include "core/models/PlayerSocialModel.h"
#include "core/types/GameTypes.h"

namespace baize::core {

using GamesStatistics = std::map<GameTypes, GameStatisticsModel>;

// What the client knows of one player: identity, play figures, goods, statistics and extras.
class PlayerInfo {
public:
    // Virtual, so that a derived player state can be destroyed through a PlayerInfo pointer.
    virtual ~PlayerInfo() = default;

    // The reference is to the stored pointer itself and shows a later replacement; copy the
    // pointer to keep the present part alive.
    const std::shared_ptr<core::PlayerSocialModel>& PlayerSocialModel() const { return social_; }
    void SetPlayerSocialModel(std::shared_ptr<core::PlayerSocialModel> value) {
        social_ = std::move(value);
    }
    const std::shared_ptr<core::PlayerGameplayModel>& PlayerGameplayModel() const {
        return gameplay_;
    }
    void SetPlayerGameplayModel(std::shared_ptr<core::PlayerGameplayModel> value) {
        gameplay_ = std::move(value);
    }
    const std::shared_ptr<core::PlayerInventoryModel>& PlayerInventoryModel() const {
        return inventory_;
    }
    void SetPlayerInventoryModel(std::shared_ptr<core::PlayerInventoryModel> value) {
        inventory_ = std::move(value);
    }
    // Gives the map itself for changes in place; operator[] on it adds an entry for a game that
    // has none.
    GamesStatistics& GamesStatisticsModel() { return statistics_; }
    const GamesStatistics& GamesStatisticsModel() const { return statistics_; }
    void SetGamesStatisticsModel(GamesStatistics value) { statistics_ = std::move(value); }
    const std::shared_ptr<core::ExtrasModel>& ExtrasModel() const { return extras_; }
    void SetExtrasModel(std::shared_ptr<core::ExtrasModel> value) { extras_ = std::move(value); }

private:
    std::shared_ptr<core::PlayerSocialModel> social_;
    std::shared_ptr<core::PlayerGameplayModel> gameplay_;
    std::shared_ptr<core::PlayerInventoryModel> inventory_;
    GamesStatistics statistics_;
    std::shared_ptr<core::ExtrasModel> extras_;
};

}  // namespace baize::core
