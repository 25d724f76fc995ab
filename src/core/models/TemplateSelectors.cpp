/*
 * Gives the spawner found from a selector its snooker or Android template; the selectors' other
 * templates are not read here.
 */
#include "core/models/TemplateSelectors.h"

#include "engine/scene/SceneObject.h"

namespace baize::core {

namespace {

void SetSpawnerTemplate(const engine::Component& selector, const engine::ObjectTemplate* chosen) {
    // Without a spawner nothing happens; a template left null is passed on as null.
    if (auto* spawner = selector.GetComponent<common::ISpawn>()) {
        spawner->SetTemplateToInstantiate(chosen);
    }
}

}  // namespace

void AppTemplateSelector::Apply() {
    SetSpawnerTemplate(*this, snookerTemplate);
}

void PlatformTemplateSelector::Apply() {
    SetSpawnerTemplate(*this, androidTemplate);
}

}  // namespace baize::core
