/*
 * Opens the two daily-bonus screens through one shared path: Show finds the template, instantiates
 * it with the injector and dispatches the result to be shown as a window. The ticket screen adds
 * conditions and a flag on the model that stops a second one; the suitcase screen calls Show
 * directly. Inject must run before Execute in both.
 */
#include "rewards/ShowDailyBonusScreenCommands.h"

#include "common/spawn/SceneObjectHelper.h"
#include "core/models/DailyBonusModel.h"
#include "core/models/FeatureType.h"
#include "core/models/FeaturesAvailabilityModel.h"
#include "core/models/WebGLIntegrationModel.h"
#include "core/signals/WindowSignals.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "inject/Injector.h"
#include "shell/windows/WindowContentVO.h"

namespace baize::rewards {

void ShowDailyBonusScreenCommand::Inject(inject::Injector& injector) {
    Injector = injector.Get<inject::Injector>();
    Engine = injector.Get<engine::Engine>();
    ShowWindowSignal = injector.Get<core::ShowWindowSignal>();
}

bool ShowDailyBonusScreenCommand::Show(std::string_view templatePath, const char* commandName) {
    // Looked up before anything is created, so a missing template leaves nothing to clean up.
    const engine::ObjectTemplate* screen = Engine->Templates().Find(templatePath);
    if (screen == nullptr) {
        engine::Log::Error(commandName, ": template not found: ", templatePath);
        return false;
    }
    engine::SceneObject& window =
        common::SceneObjectHelper::InstantiateWithSubTemplates(*screen, *Injector);
    ShowWindowSignal->Dispatch(
        std::make_shared<shell::WindowContentVO>(window, true, shell::Window::OTHER, true));
    return true;
}

void ShowDailyBonusTicketScreenCommand::Inject(inject::Injector& injector) {
    // The base version fetches what Show uses; without this call Engine, Injector and
    // ShowWindowSignal would stay null.
    ShowDailyBonusScreenCommand::Inject(injector);
    DailyBonusModel = injector.Get<core::DailyBonusModel>();
    FeaturesAvailabilityModel = injector.Get<core::FeaturesAvailabilityModel>();
}

void ShowDailyBonusTicketScreenCommand::Execute() {
    // HasDataToShow is set by OnGetProgressiveBonusCommand once today is a valid index into the
    // days held, so the screen is not opened over an unusable week.
    if (core::WebGLIntegrationModel::IsZentrig.Value() ||
        !FeaturesAvailabilityModel->IsFeatureAvailable(core::FeatureType::PROGRESSIVE_BONUS) ||
        DailyBonusModel->WindowAlreadyShown || !DailyBonusModel->HasDataToShow) {
        return;
    }
    // The flag is set only when Show succeeds, so after a missing template a later run can try
    // again.
    if (Show(TemplatePath, "ShowDailyBonusTicketScreenCommand")) {
        DailyBonusModel->WindowAlreadyShown = true;
    }
}

void ShowDailyBonusSuitcaseScreenCommand::Execute() {
    Show(TemplatePath, "ShowDailyBonusSuitcaseScreenCommand");
}

}  // namespace baize::rewards
