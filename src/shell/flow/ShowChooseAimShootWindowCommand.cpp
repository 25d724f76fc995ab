/*
 * Schedules the opening of the aiming-style window. Inject gathers what is needed, and Execute
 * hands it to a delayed call that informs the player service, builds the window from its template
 * and dispatches it for display.
 */
#include "shell/flow/ShowChooseAimShootWindowCommand.h"

#include <exception>

#include "common/spawn/SceneObjectHelper.h"
#include "core/services/IPlayerService.h"
#include "core/signals/WindowSignals.h"
#include "engine/log/Log.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/tween/TweenManager.h"
#include "inject/Injector.h"
#include "shell/windows/WindowContentVO.h"

namespace baize::shell {

void ShowChooseAimShootWindowCommand::Inject(inject::Injector& injector) {
    Injector = injector.Get<inject::Injector>();
    ShowWindowSignal = injector.Get<core::ShowWindowSignal>();
    PlayerService = injector.Get<core::IPlayerService>();
    Tweens = injector.Get<engine::TweenManager>();
    Templates = injector.Get<engine::TemplateRegistry>();
}

void ShowChooseAimShootWindowCommand::Execute() {
    // The shared pointers are captured by value instead of this, so the call does not depend on
    // the command still existing when the delay ends.
    Tweens->DelayedCall(kDelay, [injector = Injector, show = ShowWindowSignal,
                                 player = PlayerService, templates = Templates] {
        try {
            // Comes before the template lookup, so it happens even when the window cannot be
            // built.
            player->SetChooseAim();
            const engine::ObjectTemplate* window = templates->Find(kTemplate);
            if (!window) {
                engine::Log::Error("template not found: ", kTemplate);
                return;
            }
            engine::SceneObject& object =
                common::SceneObjectHelper::InstantiateWithSubTemplates(*window, *injector);
            show->Dispatch(std::make_shared<WindowContentVO>(object, true, Window::OTHER, true));
        } catch (const std::exception& e) {
            engine::Log::Error("The aiming-style window failed: ", e.what());
        }
    });
}

}  // namespace baize::shell
