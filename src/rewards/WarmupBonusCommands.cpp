/*
 * Covers both ends of the warm-up prize. ShowWarmupBonusCommand builds the award window from its
 * template, fills in its controller with the prize, texts and signals, and dispatches it to be
 * shown. WarmupBonusCollectedCommand checks the server's answer to the collect and, on success,
 * sends the reply on as player info and clears the flag that asks for the window. The two share no
 * members; what links them is the extras part of the player's game state.
 */
#include "rewards/WarmupBonusCommands.h"

#include <nlohmann/json.hpp>

#include "common/format/GamechipsHelpers.h"
#include "common/spawn/SceneObjectHelper.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/models/WebGLIntegrationModel.h"
#include "core/signals/ParsedResultSignals.h"
#include "core/signals/RewardSignals.h"
#include "core/signals/WindowSignals.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/template/TemplateRegistry.h"
#include "inject/Injector.h"
#include "lobby/bonus/BonusTemplates.h"
#include "lobby/bonus/BonusWindowController.h"
#include "net/json/JSON.h"
#include "shell/windows/WindowContentVO.h"

namespace baize::rewards {

void ShowWarmupBonusCommand::Inject(inject::Injector& injector) {
    Injector = injector.Get<inject::Injector>();
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
    GamechipsBonusAnimationSignal = injector.Get<core::GamechipsBonusAnimationSignal>();
    CollectWarmupBonusSignal = injector.Get<core::CollectWarmupBonusSignal>();
    ShowWindowSignal = injector.Get<core::ShowWindowSignal>();
    Engine = injector.Get<engine::Engine>();
}

void ShowWarmupBonusCommand::Execute() {
    const char* path = lobby::BonusTemplates::kBonusWindow;
    const auto* window = Engine->Templates().Find(path);
    if (!window) {
        engine::Log::Error("Award window template not found: ", path);
        return;
    }
    engine::SceneObject& object =
        common::SceneObjectHelper::InstantiateWithSubTemplates(*window, *Injector);
    auto* controller = object.GetComponent<lobby::BonusWindowController>();
    // The object is already instantiated but not yet handed over as a window, so it has to be
    // destroyed here before leaving.
    if (!controller) {
        engine::Log::Error("The award window has no controller");
        Engine->GetScene().Destroy(object);
        return;
    }
    // The extras are read only when a game state is present; without one the window still opens,
    // with a prize of 0.
    const int prize = PlayerGamestateModel->playerGamestate
                          ? PlayerGamestateModel->ExtrasModel().FirstMatchPrize
                          : 0;
    controller->SetAwardValue(common::GamechipsHelpers::RealGamechipsWithFormat(
        prize, core::WebGLIntegrationModel::IsZentrig.Value()));
    // The controller is given its signals and texts before the dispatch at the end, so the window
    // is handed over complete.
    controller->StartCounterBonusAnimationSignal = GamechipsBonusAnimationSignal;
    controller->CollectBonusSignal = CollectWarmupBonusSignal;
    controller->SetTitleIds("IDS_WARMUP_BONUS_TITLE");
    controller->SetDescriptionIds("IDS_KEEP_ON_PLAYING");
    controller->SetUseGoldCurrency(false);
    ShowWindowSignal->Dispatch(
        std::make_shared<shell::WindowContentVO>(object, true, shell::Window::OTHER, true));
}

void WarmupBonusCollectedCommand::Inject(inject::Injector& injector) {
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
    ParsePlayerInfoSignal = injector.Get<core::ParsePlayerInfoSignal>();
}

void WarmupBonusCollectedCommand::Execute() {
    // The last argument turns parse exceptions off: a broken text gives a discarded value, tested
    // next, instead of a throw.
    const auto document = nlohmann::json::parse(Reply, nullptr, false);
    if (document.is_discarded()) {
        engine::Log::Error("The warm-up bonus reply does not parse");
        return;
    }
    // A reply that is not an object, such as a bare array, takes end() here, and the test below
    // stops before status is dereferenced. The comparison is case-sensitive: "OK", which the
    // daily-bonus collect expects, is refused here.
    const auto status = document.is_object() ? document.find("status") : document.end();
    if (!document.is_object() || status == document.end() || !status->is_string() ||
        status->get<std::string>() != kSuccess) {
        engine::Log::Warning("The warm-up bonus was not collected");
        return;
    }
    // The text is parsed again because the signal carries the JSON class. The strict parse above
    // has to come first, as this class reads what it can of a broken text.
    ParsePlayerInfoSignal->Dispatch(std::make_shared<const net::JSON>(net::JSON::Create(Reply)));
    // Looked up after the dispatch, so if a listener puts a new game state in place during it, the
    // flag is cleared on that one.
    if (PlayerGamestateModel->playerGamestate) {
        PlayerGamestateModel->ExtrasModel().ShouldShowWarmupBonus = false;
    }
}

}  // namespace baize::rewards
