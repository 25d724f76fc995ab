/*
 * Assembles the shot controls in code. Each builder creates one control under the canvas, adds its
 * components and hands them the references they need; the gate, meter and wheel builders return
 * the controller, the other two the object. The meter's segments, the spin window and the practice
 * switch are not built here but named as templates from the registry, while the small spin panel
 * is filled directly by ShotControlTemplates::BuildSpinControls. The builders keep no state
 * between calls.
 */
#include "table/content/controls/CanvasControls.h"

#include <string>

#include "common/spawn/TemplateSpawner.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "shell/components/ClickWiring.h"
#include "shell/components/UiBuild.h"
#include "table/aiming/PreciseAimingScrollAnimationController.h"
#include "table/aiming/PreciseAimingScrollController.h"
#include "table/content/controls/ShotControlTemplates.h"
#include "table/scene/TableSelectors.h"
#include "table/spin/CreateBigSpinOnClick.h"
#include "table/spin/SpinAimAnimationController.h"
#include "table/strength/InputEnableController.h"
#include "table/strength/SlideMetterInstantiator.h"
#include "table/strength/StrenghtMetterAnimationController.h"
#include "table/strength/StrengthMetterClipper.h"
#include "table/strength/StrengthMetterController.h"

namespace baize::table {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;

const Color kMeterBack{0.08f, 0.1f, 0.14f, 0.85f};
const Color kLimitColor{1.0f, 0.85f, 0.2f, 1.0f};
const Color kKnobColor{0.95f, 0.95f, 0.95f, 1.0f};
const Color kWheelColor{0.55f, 0.6f, 0.68f, 1.0f};
// With an alpha of zero the image is not seen, yet it still takes touches.
const Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
// The spin panel's distance from the bottom-right corner.
constexpr float kSpinMargin = 40.0f;

// A child anchored at a point of its parent (0..1 on each axis).
SceneObject& Anchored(SceneObject& parent, const char* name, Vector2 anchor, Vector2 size,
                      Vector2 position) {
    SceneObject& child = shell::ui::Child(parent, name, size, position);
    // Both anchors on one point keep the given size whatever the parent's size is, and make the
    // position an offset from that point. For example, {1, 0.5} measures from the middle of the
    // right edge.
    child.Layout().anchorMin = anchor;
    child.Layout().anchorMax = anchor;
    return child;
}

engine::Image& Picture(SceneObject& object, const char* sprite, Color color) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetSprite(sprite);
    image.SetColor(color);
    // Pictures only decorate; if they took touches, they would block the control they lie on.
    image.SetRaycastTarget(false);
    return image;
}

// A vertical slider filling its parent, 0 at the bottom, with a handle of the given size.
engine::Slider& VerticalSlider(SceneObject& parent, const char* name, Vector2 handleSize,
                               Color handleColor) {
    // The slider object gets no graphic and its handle ignores touches, so a caller that wants it
    // dragged has to add a touch surface, as is done for the force slider.
    SceneObject& object = shell::ui::Stretched(parent, name);
    auto& slider = object.AddComponent<engine::Slider>();
    slider.SetDirection(engine::Slider::Direction::BottomToTop);
    slider.SetRange(0.0f, 1.0f);
    SceneObject& handle = shell::ui::Child(object, "Handle", handleSize);
    Picture(handle, engine::ProceduralSprites::kWhite, handleColor);
    slider.SetHandleRect(&handle);
    return slider;
}

}  // namespace

InputEnableController& CanvasControls::BuildInputGate(SceneObject& canvas) {
    SceneObject& gate = canvas.GetScene().CreateObject("InputGate", &canvas);
    return gate.AddComponent<InputEnableController>();
}

// The meter is 140 wide and centred 70 units left of the screen's edge, so it spans -140 to 0 and
// starts just out of view. The sliders and the clipper are built first and then linked to the
// controller that is returned.
StrengthMetterController& CanvasControls::BuildStrengthMeter(
    SceneObject& canvas, const engine::TemplateRegistry& templates, SceneObject* clipBase) {
    // Hidden beyond the left edge until input is on.
    SceneObject& meter = Anchored(canvas, "StrengthMeter", {0.0f, 0.5f},
                                  {kMeterWidth, kMeterHeight}, {-kMeterWidth * 0.5f, 0.0f});
    meter.AddComponent<StrenghtMetterAnimationController>();

    SceneObject& back = shell::ui::Stretched(meter, "MeterImage");
    auto& image = Picture(back, engine::ProceduralSprites::kStrengthMeter, kMeterBack);
    auto& clipper = back.AddComponent<StrengthMetterClipper>();
    clipper.Renderer = engine::Ref<engine::Image>(&image);
    clipper.clipBase = engine::Ref<SceneObject>(clipBase);

    // Ten segments growing from 40 to 76 units high, 580 in all.
    SceneObject& segments =
        shell::ui::Child(meter, "Segments", {kMeterWidth * 0.5f, kMeterHeight - 60.0f});
    auto& instantiator = segments.AddComponent<SlideMetterInstantiator>();
    instantiator.templateToInstantiate = templates.Find(ShotControlTemplates::kSegment);
    for (int i = 0; i < kSegments; ++i) {
        // The width grows with the height: the first segment is 50 by 40, the last 68 by 76, just
        // inside the box of 70. The heights fill the box of 580 exactly, so kSegments cannot grow
        // on its own: an eleventh segment of 80 would bring them to 660.
        instantiator.sprites.push_back(
            {engine::ProceduralSprites::kWhite,
             {kMeterWidth * 0.5f - static_cast<float>(kSegments - i) * 2.0f,
              40.0f + 4.0f * static_cast<float>(i)}});
    }

    // The track has the same height and centre as the box of segments, so both share one scale: a
    // slider value of 0.5 lies 290 units above the bottom.
    SceneObject& track = shell::ui::Child(meter, "Track", {kMeterWidth, kMeterHeight - 60.0f});
    engine::Slider& limit = VerticalSlider(track, "Limit", {kMeterWidth, 8.0f}, kLimitColor);
    // The limit line only shows a value, so a drag must not move it. It is created before the
    // force slider, which puts the knob in front of it.
    limit.SetInteractable(false);
    engine::Slider& force = VerticalSlider(track, "Force", {kMeterWidth * 0.9f, 24.0f}, kKnobColor);
    // The whole track takes the pull, not only the knob.
    force.Object().AddComponent<engine::Image>().SetColor(kClear);
    force.Object().AddComponent<engine::EventTrigger>();

    auto& controller = meter.AddComponent<StrengthMetterController>();
    controller.slider = engine::Ref<engine::Slider>(&force);
    controller.limitLine = engine::Ref<engine::Slider>(&limit);
    return controller;
}

// The wheel is 110 wide and centred 55 units beyond the right edge, so it too starts wholly out of
// view. The controller sits on the measure, whose image, unlike the pictures, does not have its
// raycast target switched off.
PreciseAimingScrollController& CanvasControls::BuildScrollWheel(SceneObject& canvas) {
    // The meter's mirror at the right edge.
    SceneObject& wheel = Anchored(canvas, "PreciseAimingScroll", {1.0f, 0.5f},
                                  {kWheelWidth, kWheelHeight}, {kWheelWidth * 0.5f, 0.0f});
    wheel.AddComponent<PreciseAimingScrollAnimationController>();
    SceneObject& measure = shell::ui::Stretched(wheel, "Measure");
    auto& raw = measure.AddComponent<engine::RawImage>();
    raw.SetTexture(engine::ProceduralSprites::kButton);
    raw.SetColor(kWheelColor);
    // The graduation repeats four times over the wheel's height.
    raw.SetUvRect({0.0f, 0.0f, 1.0f, 4.0f});
    auto& controller = measure.AddComponent<PreciseAimingScrollController>();
    controller.Measure = engine::Ref<engine::RawImage>(&raw);
    return controller;
}

SceneObject& CanvasControls::BuildSpinPanel(SceneObject& canvas,
                                            const engine::TemplateRegistry& templates) {
    // The centre lies 110 + 40 = 150 units from both edges. The side view reaches 1.5 times the
    // size, 330 units, to the left of that centre, so the controls end 480 units from the right
    // edge and stay out of the middle third, which begins at 640.
    const float size = kSpinPanelSize;
    SceneObject& panel = Anchored(canvas, "SpinPanel", {1.0f, 0.0f}, {size, size},
                                  {-size * 0.5f - kSpinMargin, size * 0.5f + kSpinMargin});
    panel.AddComponent<SpinAimAnimationController>();
    SceneObject& area = ShotControlTemplates::BuildSpinControls(panel, size);
    auto& opener = panel.AddComponent<CreateBigSpinOnClick>();
    opener.windowTemplate = templates.Find(CreateBigSpinOnClick::kWindowTemplate);
    // The button and its wiring go on the touch area because that is the object on top that
    // receives the tap; the opener stays on the panel and is reached through the wiring's target.
    area.AddComponent<engine::Button>();
    auto& wiring = area.AddComponent<shell::ClickWiring>();
    wiring.target = engine::Ref<engine::Component>(opener);
    // The cast is unchecked and holds only because the target set above is a CreateBigSpinOnClick.
    // Change the target and the cast together.
    wiring.call = [](engine::Component& c) {
        static_cast<CreateBigSpinOnClick&>(c).createBigSpin();
    };
    return panel;
}

SceneObject& CanvasControls::BuildPracticeAimSwitch(SceneObject& canvas,
                                                    const engine::TemplateRegistry& templates) {
    SceneObject& placeholder =
        Anchored(canvas, "PracticeAimSwitch", {0.0f, 1.0f}, {84.0f, 84.0f}, {90.0f, -90.0f});
    // The two flags limit the switch to single player. The object returned is the placeholder, not
    // the switch, which is spawned from the template later.
    auto& selector = placeholder.AddComponent<MultiplayerSelector>();
    selector.SinglePlayer = true;
    selector.MultiPlayer = false;
    placeholder.AddComponent<common::TemplateSpawner>().SetTemplateToInstantiate(
        templates.Find(ShotControlTemplates::kPracticeAimSwitch));
    return placeholder;
}

}  // namespace baize::table
