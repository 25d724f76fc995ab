/*
 * Dresses pooled table pieces with the player's active cloth, frame and print. Each controller
 * finds the sprite renderer on its own object, reads the active item's id through ActiveItem, and
 * turns it into a colour or an asset path. Frame and print paths are then resolved to sprites
 * through the assets repository. A piece without a renderer is left as it is.
 */
#include "table/cloth/TableDecorations.h"

#include "core/assets/BilliardsAssetManager.h"
#include "core/assets/IAssetsRepository.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/models/PlayerInventoryModel.h"
#include "core/state/AppStateModel.h"
#include "engine/scene/SceneObject.h"
#include "engine/world/SpriteRenderer.h"
#include "inject/Injector.h"
#include "table/assets/PackagedSprites.h"
#include "table/cloth/ClothColorHelper.h"

namespace baize::table {

namespace {

// The active item of one kind, empty when there is none.
template <class Member>
std::string ActiveItem(const core::PlayerGamestateModel* player, Member member) {
    if (!player) {
        return {};
    }
    const auto& items = player->PlayerInventoryModel().ActiveTableItems;
    if (!items) {
        return {};
    }
    return ((*items).*member).value_or(std::string());
}

engine::Ref<engine::SpriteRenderer> OwnRenderer(engine::SceneObject& object) {
    return engine::Ref<engine::SpriteRenderer>(object.GetComponent<engine::SpriteRenderer>());
}

}  // namespace

void ClothColorController::Inject(inject::Injector& injector) {
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
}

void ClothColorController::StartAfterPool() {
    View = OwnRenderer(Object());
    if (engine::SpriteRenderer* view = View.Get()) {
        view->SetColor(ClothColorHelper::GetClothColor(
            ActiveItem(PlayerGamestateModel.get(), &core::ActiveTableItems::Cloth)));
    }
}

void LoadFrameController::Inject(inject::Injector& injector) {
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
    Assets = injector.TryGet<core::IAssetsRepository>();
}

void LoadFrameController::OnCreate() {
    // Without the injected model there is no frame to read yet, and StartAfterPool applies it
    // later. When both run, Apply simply reads everything again, so the later result stands.
    if (PlayerGamestateModel) {
        Apply();
    }
}

std::string LoadFrameController::FramePath(const std::string& suffix, const std::string& frameId) {
    if (!core::BilliardsAssetManager::IsSafeAssetId(frameId)) {
        return {};
    }
    // No separator is added between the parts, so a suffix that names a folder must end in a
    // slash: "Big/" with "FRAME_2" gives "DynamicTextures/Frames/Big/FRAME_2".
    return kFrames + suffix + frameId;
}

void LoadFrameController::Apply() {
    View = OwnRenderer(Object());
    if (engine::SpriteRenderer* view = View.Get()) {
        const std::string path = FramePath(
            Suffix, ActiveItem(PlayerGamestateModel.get(), &core::ActiveTableItems::Frame));
        view->SetSprite(PackagedSprites::Resolve(Assets.get(), path));
    }
}

void PrintController::Inject(inject::Injector& injector) {
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
    AppstateModel = injector.Get<core::AppStateModel>();
    Assets = injector.TryGet<core::IAssetsRepository>();
}

std::string PrintController::PrintPath(const std::string& printId, bool snooker) {
    if (!core::BilliardsAssetManager::IsSafeAssetId(printId)) {
        return {};
    }
    const std::string id =
        printId == kDefaultPrint && snooker ? std::string(kSnookerPrefix) + printId : printId;
    return kPrints + id;
}

void PrintController::StartAfterPool() {
    View = OwnRenderer(Object());
    engine::SpriteRenderer* view = View.Get();
    if (!view) {
        return;
    }
    // Without an app state the game counts as not snooker, which gives the plain default print.
    const bool snooker = AppstateModel && AppstateModel->CurrentGame() == core::GameTypes::Snooker;
    const std::string path =
        PrintPath(ActiveItem(PlayerGamestateModel.get(), &core::ActiveTableItems::Print), snooker);
    view->SetSprite(PackagedSprites::Resolve(Assets.get(), path));
}

}  // namespace baize::table
