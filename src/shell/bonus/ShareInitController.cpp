/*
 * Works once, at start: looks up the share texts, draws a picture and hands them to the share
 * controller, whose Init also connects the button.
 */
#include "shell/bonus/ShareInitController.h"

#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/template/ReferenceMap.h"
#include "inject/Injector.h"
#include "shell/layout/TemplateError.h"
#include "shell/localization/IVocabularyService.h"

namespace baize::shell {

void ShareInitController::Inject(inject::Injector& injector) {
    Vocabulary = injector.Get<IVocabularyService>();
}

void ShareInitController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(ShareController);
}

void ShareInitController::OnStart() {
    if (RandomImages.empty()) {
        LogTemplateError("ShareInitController", Object(), "no pictures to choose from");
    } else if (shell::ShareController* share = ShareController.Get(); share && Vocabulary) {
        // The index is used unchecked, so Range must leave out its upper bound: with three
        // pictures k may be 0, 1 or 2.
        const int k = engine::Random::Range(0, static_cast<int>(RandomImages.size()));
        share->Init(Vocabulary->GetIDS(TitleIDS), Vocabulary->GetIDS(DescriptionIDS),
                    Path + "qdx_" + RandomImages[static_cast<size_t>(k)],
                    Vocabulary->GetIDS(kButtonText));
    }
    // Reached on the failing paths too, so a start without pictures, controller or vocabulary is
    // not tried again.
    GetScene().Destroy(*this);
}

}  // namespace baize::shell
