/*
 * Hands one of two named models to each ISetPlayerModel piece of a spawned avatar, chosen by
 * isPlayer. Without both models injected, nothing is handed over.
 */
#include "table/match/end/PlayerInformationModelSelector.h"

#include "engine/scene/SceneObject.h"
#include "inject/Injector.h"
#include "table/match/PlayerInformationModel.h"
#include "table/match/end/ISetPlayerModel.h"

namespace baize::table {

void PlayerInformationModelSelector::Inject(inject::Injector& injector) {
    PlayerAvatarModel =
        injector.Get<PlayerInformationModel>(PlayerInformationModel::kPlayerAvatarModel);
    OpponentAvatarModel =
        injector.Get<PlayerInformationModel>(PlayerInformationModel::kOpponentAvatarModel);
}

void PlayerInformationModelSelector::Initialize(engine::SceneObject& spawnedObject) {
    if (!PlayerAvatarModel || !OpponentAvatarModel) {
        return;
    }
    // Both flags are set before SetModel, as pieces such as the avatar's controller read IsPlayer.
    // Either spawner writes the same values, so their order does not matter.
    PlayerAvatarModel->IsPlayer = true;
    OpponentAvatarModel->IsPlayer = false;
    const auto& chosen = isPlayer ? PlayerAvatarModel : OpponentAvatarModel;
    for (ISetPlayerModel* piece : spawnedObject.GetComponents<ISetPlayerModel>()) {
        piece->SetModel(chosen);
    }
}

}  // namespace baize::table
