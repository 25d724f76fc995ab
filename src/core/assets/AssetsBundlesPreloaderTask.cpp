/*
 * Runs the bundle downloads as two loader tasks, one that waits for them and one that does not.
 * The blocking task fetches the requirements, loads its bundles in turn and then initializes the
 * vocabulary. The other hands each download to the routine runner and reports done at once.
 */
#include "core/assets/AssetsBundlesPreloaderTask.h"

#include "common/time/Globalization.h"
#include "common/time/IRoutineRunner.h"
#include "core/assets/AssetBundlesRepository.h"
#include "core/assets/IVocabularyLoader.h"
#include "core/assets/RequiredBundlesService.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "inject/Injector.h"

namespace baize::core {

void AssetsBundlesPreloaderTask::Inject(inject::Injector& injector) {
    AbstractPreloaderTask::Inject(injector);
    RequiredBundlesService = injector.Get<core::RequiredBundlesService>();
    AssetBundlesRepository = injector.Get<core::AssetBundlesRepository>();
    Vocabulary = injector.TryGet<IVocabularyLoader>();
}

engine::Routine AssetsBundlesPreloaderTask::TaskRoutine() {
    // Must finish before the list below is read.
    co_await RequiredBundlesService->GetRequiredAssets();
    // A copy: the list is not expected to change meanwhile, but the downloads take frames.
    const auto bundles = RequiredBundlesService->RequiredBlockingBundles;
    for (const auto& bundle : bundles) {
        // Waiting for each download keeps the repository's bundles in list order, which decides
        // lookups for shared names. A failed one is logged there and the next still starts.
        co_await AssetBundlesRepository->LoadByURL(bundle.url, bundle.version);
    }
    if (Vocabulary) {
        Vocabulary->Initialize(common::Globalization::GetLocale());
    } else {
        engine::Log::Warning("No vocabulary bound: texts not reloaded after the bundles");
    }
    OnTaskDone();
    co_await engine::NextFrame{};
}

void AssetsBundlesNonBlockingPreloader::Inject(inject::Injector& injector) {
    AbstractPreloaderTask::Inject(injector);
    RequiredBundlesService = injector.Get<core::RequiredBundlesService>();
    AssetBundlesRepository = injector.Get<core::AssetBundlesRepository>();
}

engine::Routine AssetsBundlesNonBlockingPreloader::TaskRoutine() {
    // Takes the list as it stands, without calling GetRequiredAssets as the blocking task does.
    for (const auto& bundle : RequiredBundlesService->RequiredNonBlockingBundles) {
        RoutineRunner->StartRoutine(AssetBundlesRepository->LoadByURL(bundle.url, bundle.version));
    }
    // Done means started here: downloads may still be running, and their assets become visible as
    // each one finishes.
    OnTaskDone();
    co_await engine::NextFrame{};
}

}  // namespace baize::core
