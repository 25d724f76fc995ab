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
    Connections() += CameraActivatorChangeValue->AddListener([this](bool covered) {
        if (engine::Camera* camera = Camera.Get()) {
            camera->SetEnabled(!covered);
        }
    });
}

void CameraActivator::OnEnd() {
    Connections().Clear();
}

void MultiObjectActivator::Inject(inject::Injector& injector) {
    CameraActivatorChangeValue = injector.Get<core::CameraActivatorChangeValueSignal>();
}

void MultiObjectActivator::RemapReferences(const engine::ReferenceMap& map) {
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
    if (!renderers.empty() && renderers.front().Get()) {
        BaseColor = renderers.front()->GetColor();
    }
    if (AppStateModel && AppStateModel->FSM().CurrentState() == core::AppStates::TUTORIAL) {
        ColorizeCloth(TutorialColor);
    }
}

void TableClothColorizer::OnReturnToPool() {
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

void TableStakeController::UpdatePrize() {
    engine::Text* label = text.Get();
    if (!label || !TableModel) {
        return;
    }
    const auto config = TableModel->TableConfig.Value();
    // The configuration's prize is in tens of chips.
    const long long prize = config ? static_cast<long long>(config->Prize) * 10 : 0;
    label->SetText(std::to_string(prize));
}

void Scale3Component::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(LeftEnd);
    map.Remap(Middle);
    map.Remap(RightEnd);
}

float Scale3Component::WidthOf(const engine::Ref<engine::SpriteRenderer>& renderer) {
    return renderer.Get() ? renderer->Size().x : 0.0f;
}

void Scale3Component::OnCreate() {
    SetWidth(WidthOf(Middle));
}

void Scale3Component::SetWidth(float value) {
    width = value;
    engine::SpriteRenderer* middle = Middle.Get();
    if (!middle) {
        return;
    }
    const float middleWidth = WidthOf(Middle);
    const float stretch =
        middleWidth > 0.0f
            ? std::max((value - WidthOf(LeftEnd) - WidthOf(RightEnd)) / middleWidth, 0.0f)
            : 0.0f;
    engine::SceneObject& middleObject = middle->Object();
    middleObject.SetLocalScale({stretch, 1.0f, 1.0f});
    if (engine::SpriteRenderer* right = RightEnd.Get()) {
        engine::Vector3 p = right->Object().LocalPosition();
        p.x = middleObject.LocalPosition().x + stretch * middleWidth;
        right->Object().SetLocalPosition(p);
    }
}

void Scale3Component::SetExtensionWidth(float value) {
    SetWidth(WidthOf(LeftEnd) + value + WidthOf(RightEnd));
}

void Scale3Component::SetShown(bool shown) {
    for (auto* renderer : {LeftEnd.Get(), Middle.Get(), RightEnd.Get()}) {
        if (renderer) {
            renderer->SetEnabled(shown);
        }
    }
}

}  // namespace baize::table
