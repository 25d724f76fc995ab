/*
 * Picks one of four templates from the screen's size and width class and sets it on the spawner
 * beside the selector, which has to happen before that spawner runs.
 */
#include "common/spawn/Selectors.h"

#include "common/spawn/TemplateSpawner.h"
#include "inject/Injector.h"

namespace baize::common {

void ScreenClassificationSelector::Inject(inject::Injector& injector) {
    screenDataModel = injector.Get<ScreenDataModel>();
}

void ScreenClassificationSelector::Apply() {
    auto* spawner = GetComponent<TemplateSpawner>();
    if (!spawner || !screenDataModel) {
        return;
    }
    const ResolutionBasedTemplates& pair =
        screenDataModel->GetScreenClassification() == ScreenClassification::SMALL ? Small : Big;
    // SMALL with NARROW gives Small.Narrow; another size class with NARROW gives Big.Narrow. An
    // unset variant is null and clears the template, so the spawner creates nothing.
    spawner->SetTemplateToInstantiate(screenDataModel->GetScreenWidthClassification() ==
                                              ScreenWidthClassification::NARROW
                                          ? pair.Narrow
                                          : pair.Wide);
}

}  // namespace baize::common
