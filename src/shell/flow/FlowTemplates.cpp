#include "shell/flow/FlowTemplates.h"

#include "engine/scene/Scene.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "shell/components/UiBuild.h"
#include "shell/flow/MaintenanceWaitingController.h"
#include "shell/localization/VocabularyTextSetter.h"
#include "shell/windows/SimpleWindowController.h"

namespace baize::shell {

namespace {

using engine::Color;
using engine::SceneObject;

const Color kBackground = Color::FromRgba8(18, 26, 38);
const Color kBarBack = Color::FromRgba8(46, 58, 76);
const Color kBarFill = Color::FromRgba8(250, 196, 60);

using ui::Child;

engine::Text& Label(SceneObject& object, int size) {
    return ui::Label(object, size, Color::White());
}

// A full-screen panel: the title, the clock and a bar of the wait still to come.
void BuildCheckMaintenance(SceneObject& root) {
    engine::Camera& camera = ui::CameraCanvas(root);

    // Opaque, and it takes every touch: nothing below can be used while the servers are down.
    SceneObject& background = ui::Stretched(root, "Background");
    background.AddComponent<engine::Image>().SetColor(kBackground);

    SceneObject& title = Child(root, "Title", {1600, 120}, {0, 220});
    Label(title, 64);
    title.AddComponent<VocabularyTextSetter>().SetIDS(FlowTemplates::kMaintenanceTitle);

    SceneObject& clock = Child(root, "TimeLeft", {1000, 200}, {0, 20});
    auto& clockText = Label(clock, 150);
    clockText.SetText("00:00:00");

    SceneObject& bar = Child(root, "Slider", {1000, 40}, {0, -180});
    auto& back = bar.AddComponent<engine::Image>();
    back.SetColor(kBarBack);
    SceneObject& fill = Child(bar, "Fill", {0, 0}, {0, 0});
    auto& fillImage = fill.AddComponent<engine::Image>();
    fillImage.SetColor(kBarFill);
    fillImage.SetRaycastTarget(false);
    auto& slider = bar.AddComponent<engine::Slider>();
    slider.SetInteractable(false);  // it shows the wait; it cannot be dragged
    slider.SetFillRect(&fill);
    slider.SetValueWithoutNotify(1.0f);

    auto& countdown = root.AddComponent<MaintenanceWaitingController>();
    countdown.TimeLeft = engine::Ref<engine::Text>(clockText);
    countdown.Slider = engine::Ref<engine::Slider>(slider);
    // Its camera draws at its place on the window stack.
    root.AddComponent<SimpleWindowController>().camera = engine::Ref<engine::Camera>(camera);
}

}  // namespace

void FlowTemplates::Register(engine::TemplateRegistry& registry) {
    registry.Register(kCheckMaintenance, &BuildCheckMaintenance);
}

}  // namespace baize::shell
