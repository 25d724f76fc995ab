/*
 * Starts a turn by switching off three power-ups, working out the remaining time and giving it to
 * the avatar model of the side to move. TurnTimeLeft does the arithmetic on values from
 * TableModel, so these have to be up to date before Execute runs; IsMyTurn decides both which
 * avatar gets the time and whether input is enabled.
 */
#include "table/match/CheckIsMyTurnCommand.h"

#include <limits>

#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "table/match/PlayerInformationModel.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/PowerUpModel.h"
#include "table/models/TableModel.h"

namespace baize::table {

void CheckIsMyTurnCommand::Inject(inject::Injector& injector) {
    TableModel = injector.Get<table::TableModel>();
    PowerUpModel = injector.Get<table::PowerUpModel>();
    InputEnabledModel = injector.Get<table::InputEnabledModel>();
    PlayerAvatarModel =
        injector.Get<PlayerInformationModel>(PlayerInformationModel::kPlayerAvatarModel);
    OpponentAvatarModel =
        injector.Get<PlayerInformationModel>(PlayerInformationModel::kOpponentAvatarModel);
}

// A turn of 30000 started at 1000 has 25000 left at 6000 and -9000 at 40000: an overrun stays
// negative and is not clamped to 0.
std::int64_t CheckIsMyTurnCommand::TurnTimeLeft(std::int64_t turnMiliseconds,
                                                std::int64_t lastMoveStart,
                                                std::int64_t serverCurrent) {
    // Server times are outside input: the sum must not overflow.
    std::int64_t sum = 0;
    if (__builtin_add_overflow(turnMiliseconds, lastMoveStart, &sum)) {
        // A sum overflows only when both operands have the same sign, so one sign tells the
        // direction.
        return lastMoveStart > 0 ? std::numeric_limits<std::int64_t>::max()
                                 : std::numeric_limits<std::int64_t>::min();
    }
    std::int64_t left = 0;
    if (__builtin_sub_overflow(sum, serverCurrent, &left)) {
        // Here a positive subtrahend means the result fell below the minimum.
        return serverCurrent > 0 ? std::numeric_limits<std::int64_t>::min()
                                 : std::numeric_limits<std::int64_t>::max();
    }
    return left;
}

void CheckIsMyTurnCommand::Execute() {
    PowerUpModel->LaserSightActive.SetValue(false);
    PowerUpModel->MegaspinActive.SetValue(false);
    PowerUpModel->PowerShotActive.SetValue(false);

    const auto& config = TableModel->TableConfig.Value();
    if (!config) {
        engine::Log::Warning("Turn: no table configuration; the turn clock starts empty");
    }
    // Without a configuration the turn length counts as 0, leaving only start minus current time.
    const std::int64_t left =
        TurnTimeLeft(config ? config->TurnMiliseconds() : 0, TableModel->LastMoveStartTime,
                     TableModel->ServerCurrentTime);
    const bool mine = TableModel->IsMyTurn();
    auto& mover = mine ? *PlayerAvatarModel : *OpponentAvatarModel;
    auto& other = mine ? *OpponentAvatarModel : *PlayerAvatarModel;
    mover.TurnTimeLeft.SetForcedValue(left);
    other.TurnTimeLeft.SetForcedValue(0);
    InputEnabledModel->SetIsEnabled(mine);
}

}  // namespace baize::table
