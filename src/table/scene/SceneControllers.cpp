/*
 * Small scene behaviours that carry a signal or a model value over to cameras, components, sprites
 * and a label. The two activators share one signal and hold their connection from OnStart to
 * OnEnd. The cloth colorizer follows the pool's start and return instead, while the stake label is
 * written only when UpdatePrize runs. Services or targets that are not set are passed over.
 */
#include "table/scene/SceneControllers.h"

#include <algorithm>
#include <string>

#include "core/models/TableConfigData.h"
#include "core/signals/WindowSignals.h"
#include "core/state/AppStateModel.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "inject/Injector.h"
#include "table/models/TableModel.h"

namespace baize::table {

void CameraActivator::Inject(inject::Injector& injector) {
    CameraActivatorChangeValue = injector.Get<core::CameraActivatorChangeValueSignal>();
}

void CameraActivator::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(Camera);
}

void CameraActivator::OnStart() {
    if (!CameraActivatorChangeValue) {
        return;
    }
    // The signal's value is inverted: true means covered and disables the camera. The camera is
    // looked up at each signal, not when subscribing.
    Connections() += CameraActivatorChangeValue->AddListener([this](bool covered) {
        if (engine::Camera* camera = Camera.Get()) {
            camera->SetEnabled(!covered);
        }
    });
}

void CameraActivator::OnEnd() {
    // The listener captures this, so it has to be gone before the component is.
    Connections().Clear();
}

void MultiObjectActivator::Inject(inject::Injector& injector) {
    CameraActivatorChangeValue = injector.Get<core::CameraActivatorChangeValueSignal>();
}

void MultiObjectActivator::RemapReferences(const engine::ReferenceMap& map) {
    // Taken by reference so that the entries in the list are remapped, not copies of them.
    for (auto& component : objectsToActivate) {
        map.Remap(component);
    }
}

void MultiObjectActivator::OnStart() {
    if (!CameraActivatorChangeValue) {
        return;
    }
    Connections() += CameraActivatorChangeValue->AddListener([this](bool covered) {
        for (auto& component : objectsToActivate) {
            if (engine::Component* c = component.Get()) {
                c->SetEnabled(!covered);
            }
        }
    });
}

void MultiObjectActivator::OnEnd() {
    Connections().Clear();
}

void TableClothColorizer::Inject(inject::Injector& injector) {
    AppStateModel = injector.Get<core::AppStateModel>();
}

void TableClothColorizer::RemapReferences(const engine::ReferenceMap& map) {
    for (auto& renderer : renderers) {
        map.Remap(renderer);
    }
}

void TableClothColorizer::StartAfterPool() {
    // The colour must be read before any tint is applied, or the tint would be kept as the base.
    // The first renderer speaks for the whole list: its colour is what all of them receive on
    // return. If it is not set, BaseColor keeps its earlier value.
    if (!renderers.empty() && renderers.front().Get()) {
        BaseColor = renderers.front()->GetColor();
    }
    if (AppStateModel && AppStateModel->FSM().CurrentState() == core::AppStates::TUTORIAL) {
        ColorizeCloth(TutorialColor);
    }
}

void TableClothColorizer::OnReturnToPool() {
    // Undoes the tint, so that the next StartAfterPool reads the cloth's own colour again and not
    // the tutorial's.
    ColorizeCloth(BaseColor);
}

void TableClothColorizer::ColorizeCloth(engine::Color color) {
    for (auto& renderer : renderers) {
        if (engine::SpriteRenderer* r = renderer.Get()) {
            r->SetColor(color);
        }
    }
}

void TableStakeController::Inject(inject::Injector& injector) {
    TableModel = injector.Get<table::TableModel>();
}

void TableStakeController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(text);
}

// Nothing here follows changes of the configuration; a new prize shows only after another call.
void TableStakeController::UpdatePrize() {
    engine::Text* label = text.Get();
    if (!label || !TableModel) {
        return;
    }
    // Without a configuration the label reads 0. A Prize of 250 reads 2500; the cast comes before
    // the multiplication so that the product is computed as long long.
    const auto config = TableModel->TableConfig.Value();
    // The configuration's prize is in tens of chips.
    const long long prize = config ? static_cast<long long>(config->Prize) * 10 : 0;
    label->SetText(std::to_string(prize));
}

}  // namespace baize::table
