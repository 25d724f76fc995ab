/*
 * Sets the remaining turn time of both players' models to zero, so it need not know who made the
 * shot; the two models share a type and are told apart by name.
 */
#include "table/match/MultiplayerAfterShootCommand.h"

#include "inject/Injector.h"
#include "table/match/PlayerInformationModel.h"

namespace baize::table {

void MultiplayerAfterShootCommand::Inject(inject::Injector& injector) {
    PlayerAvatarModel =
        injector.Get<PlayerInformationModel>(PlayerInformationModel::kPlayerAvatarModel);
    OpponentAvatarModel =
        injector.Get<PlayerInformationModel>(PlayerInformationModel::kOpponentAvatarModel);
}

void MultiplayerAfterShootCommand::Execute() {
    PlayerAvatarModel->TurnTimeLeft.SetValue(0);
    OpponentAvatarModel->TurnTimeLeft.SetValue(0);
}

}  // namespace baize::table
