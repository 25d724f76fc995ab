/*
 * Runs once, inside the root context's construction, and turns finished bindings into a visible
 * loading screen. Inject fetches what Execute needs; only the vocabulary may be absent.
 */
#include "core/root/RootStartCommand.h"

#include "common/spawn/SceneObjectHelper.h"
#include "common/time/Globalization.h"
#include "common/time/IRoutineRunner.h"
#include "core/assets/IVocabularyLoader.h"
#include "core/root/RootContext.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "inject/Injector.h"

namespace baize::core {

void RootStartCommand::Inject(inject::Injector& injector) {
    VocabularyService = injector.TryGet<IVocabularyLoader>();
    Injector = injector.Get<inject::Injector>();
    rootContext = injector.Get<RootContext>();
    routineRunner = injector.Get<common::IRoutineRunner>();
    Engine = injector.Get<engine::Engine>();
}

void RootStartCommand::Execute() {
    if (VocabularyService) {
        VocabularyService->Initialize(common::Globalization::GetLocale());
    } else {
        engine::Log::Warning("RootStartCommand: no vocabulary bound; texts show their keys");
    }
    // Initialised before the loading screen exists, so that its loader finds the runner ready.
    routineRunner->Init();
    // A missing template is logged and startup goes on, but no loader takes over.
    if (const auto* screen = Engine->Templates().Find(kLoadingScreen)) {
        auto& loadingScreen =
            common::SceneObjectHelper::InstantiateWithSubTemplates(*screen, *Injector);
        // Placed at the local origin before its instances are bound.
        loadingScreen.SetLocalPosition({0.0f, 0.0f, 0.0f});
        common::SceneObjectHelper::BindInstances(loadingScreen);
    } else {
        engine::Log::Error("RootStartCommand: template not found: ", kLoadingScreen);
    }
    engine::Log::SetEnabled(true);
}

}  // namespace baize::core
