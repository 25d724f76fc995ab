/*
 * Holds the functions that build the shot controls' templates, and the spin controls shared by two
 * places. Register only stores the functions under their names; each one fills the root object it
 * is given. BuildSpinControls bypasses the registry: the spin window here calls it with 420 units
 * and CanvasControls calls it with 220 for the small panel. Its lengths are all fractions of that
 * size, so both come out with the same proportions.
 */
#include "table/content/controls/ShotControlTemplates.h"

#include "engine/render/ProceduralSprites.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "shell/components/ClickWiring.h"
#include "shell/components/UiBuild.h"
#include "table/aiming/PracticeAimController.h"
#include "table/spin/CreateBigSpinOnClick.h"
#include "table/spin/SpinAimWindowController.h"
#include "table/spin/SpinMarkers.h"
#include "table/strength/StrengthMetterPart.h"

namespace baize::table {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;

const Color kBallFace{0.96f, 0.96f, 0.94f, 1.0f};
const Color kChosenColor{0.2f, 0.55f, 1.0f, 1.0f};
const Color kUsedColor{0.9f, 0.15f, 0.15f, 1.0f};
const Color kLimitColor{0.9f, 0.4f, 0.1f, 0.9f};
const Color kRangeColor{0.2f, 0.55f, 1.0f, 0.18f};
const Color kCueColor{0.78f, 0.6f, 0.38f, 1.0f};
const Color kFrameColor = Color::FromRgba8(28, 38, 54);
const Color kText = Color::FromRgba8(232, 238, 246);
const Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

engine::Image& Picture(SceneObject& object, const char* sprite, Color color) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetSprite(sprite);
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

// An invisible image that takes the touches of its rectangle.
void TouchSurface(SceneObject& object) {
    object.AddComponent<engine::Image>().SetColor(kClear);
}

// The root gets no size here, since sizes differ from segment to segment; they are listed for the
// instantiator in CanvasControls::BuildStrengthMeter.
void BuildSegment(SceneObject& root) {
    auto& image = root.AddComponent<engine::Image>();
    image.SetSprite(engine::ProceduralSprites::kWhite);
    image.SetColor(Color{0.35f, 0.85f, 0.35f, 1.0f});
    image.SetRaycastTarget(false);
    root.AddComponent<StrengthMetterPart>().image = engine::Ref<engine::Image>(&image);
}

void BuildPracticeAimSwitch(SceneObject& root) {
    root.AddRectLayout().sizeDelta = {84.0f, 84.0f};
    auto& face = shell::ui::Panel(root, kFrameColor);
    root.AddComponent<engine::Button>().SetTargetGraphic(&face);
    // The mark ignores touches, so a tap on it still reaches the button on the root. It is 44 wide
    // on a face of 84, which leaves a rim of 20 units around it.
    SceneObject& on = shell::ui::Child(root, "On", {44.0f, 44.0f});
    auto& mark = Picture(on, engine::ProceduralSprites::kCircle, kChosenColor);
    auto& controller = root.AddComponent<PracticeAimController>();
    controller.radioon = engine::Ref<engine::Image>(&mark);
    shell::ClickWiring::Wire(root, controller, &PracticeAimController::OnClick);
}

void BuildSpinAimWindow(SceneObject& root) {
    engine::RectLayout& layout = root.AddRectLayout();
    // Anchors on opposite corners with no extra size make the root cover its whole parent,
    // whatever the screen's shape.
    layout.anchorMin = {0.0f, 0.0f};
    layout.anchorMax = {1.0f, 1.0f};
    layout.sizeDelta = {0.0f, 0.0f};
    // The dimmed table behind takes the touches that miss the window.
    SceneObject& modal = shell::ui::Stretched(root, "Modal");
    modal.AddComponent<engine::Image>().SetColor(Color{0.0f, 0.0f, 0.0f, 0.5f});

    const float size = ShotControlTemplates::kBigSpinSize;
    // Created after the modal, so it is drawn over it and gets the touches first. At a size of 420
    // it measures 924 by 630.
    SceneObject& window = shell::ui::Child(root, "Window", {size * 2.2f, size * 1.5f});
    shell::ui::Panel(window, kFrameColor);
    window.AddComponent<engine::CanvasGroup>();
    // The offset of 189 makes room for the side view on the left. The controls then span from -441
    // to 399, within the window's half width of 462.
    SceneObject& controls = shell::ui::Child(window, "Spin", {size, size}, {size * 0.45f, 0.0f});
    ShotControlTemplates::BuildSpinControls(controls, size);

    // The button's centre is at (412, 265) and its half size is 45, so it ends 5 units inside the
    // window's corner. Its lower edge at 220 clears the top of the ball at 210, so the two touch
    // areas do not overlap.
    SceneObject& close = shell::ui::Child(window, "CloseButton", {90.0f, 90.0f},
                                          {size * 1.1f - 50.0f, size * 0.75f - 50.0f});
    auto& closeFace = shell::ui::Panel(close, Color::FromRgba8(60, 78, 104));
    auto& button = close.AddComponent<engine::Button>();
    button.SetTargetGraphic(&closeFace);
    SceneObject& cross = shell::ui::Stretched(close, "Text");
    shell::ui::Label(cross, 48, kText).SetText("X");

    auto& controller = root.AddComponent<SpinAimWindowController>();
    controller.closeButton = engine::Ref<engine::Button>(&button);
    // The root, not the window, is what gets destroyed, so the modal goes with it and does not
    // stay behind to block the table.
    controller.toDestroy = engine::Ref<SceneObject>(&root);
    controller.window = engine::Ref<SceneObject>(&window);
    controller.modal = engine::Ref<SceneObject>(&modal);
}

}  // namespace

// The names are the same constants that the controls pass to the registry's Find, so a name has
// one place to change. The window's name belongs to CreateBigSpinOnClick, which opens it.
void ShotControlTemplates::Register(engine::TemplateRegistry& registry) {
    registry.Register(kSegment, &BuildSegment);
    registry.Register(kPracticeAimSwitch, &BuildPracticeAimSwitch);
    registry.Register(CreateBigSpinOnClick::kWindowTemplate, &BuildSpinAimWindow);
}

// Children are created from back to front: ball, allowed circle, limit line, markers, then the
// touch area. Moving the area earlier would put the markers above it.
SceneObject& ShotControlTemplates::BuildSpinControls(SceneObject& parent, float size) {
    // Gives markers of 26.4 units on the small panel and 50.4 in the window.
    const float marker = size * 0.12f;
    SceneObject& ball = shell::ui::Child(parent, "Ball", {size, size});
    Picture(ball, engine::ProceduralSprites::kCircle, kBallFace);

    SceneObject& range = shell::ui::Child(parent, "RangeIndicator", {size, size});
    Picture(range, engine::ProceduralSprites::kCircle, kRangeColor);

    SceneObject& line = shell::ui::Child(parent, "LimitLine", {size, size * 0.02f});
    Picture(line, engine::ProceduralSprites::kWhite, kLimitColor);

    SceneObject& chosen = shell::ui::Child(parent, "Chosen", {marker, marker});
    Picture(chosen, engine::ProceduralSprites::kCircle, kChosenColor);
    SceneObject& used = shell::ui::Child(parent, "Used", {marker, marker});
    Picture(used, engine::ProceduralSprites::kCircle, kUsedColor);

    // On top, so that it takes the touches over the markers.
    SceneObject& area = shell::ui::Child(parent, "TouchArea", {size, size});
    TouchSurface(area);
    area.AddComponent<SetDesiredTarget>().target = engine::Ref<SceneObject>(&area);
    area.AddComponent<ScaleRangeIndicator>().rangeIndicator = engine::Ref<SceneObject>(&range);
    // The marker components sit on the touch area and use it as their restriction area. It has the
    // ball's size and centre, so a touched point and a marker are measured in the same square.
    auto& chosenMarker = area.AddComponent<PositionDesiredTarget>();
    chosenMarker.restrictionArea = engine::Ref<SceneObject>(&area);
    chosenMarker.target = engine::Ref<SceneObject>(&chosen);
    auto& usedMarker = area.AddComponent<PositionTarget>();
    usedMarker.restrictionArea = engine::Ref<SceneObject>(&area);
    usedMarker.target = engine::Ref<SceneObject>(&used);
    line.AddComponent<PositionLimitLine>().restrictedArea = engine::Ref<SceneObject>(&area);

    // The side view: a drag up or down raises or lowers the cue.
    SceneObject& side =
        shell::ui::Child(parent, "SideView", {size * 0.9f, size}, {-size * 1.05f, 0.0f});
    // The side view spans from -1.5 to -0.6 of the size and the ball begins at -0.5, so a gap
    // keeps the two touch surfaces apart.
    TouchSurface(side);
    side.AddComponent<SetCueAngle>();
    SceneObject& sideBall =
        shell::ui::Child(side, "Ball", {size * 0.5f, size * 0.5f}, {size * 0.2f, 0.0f});
    Picture(sideBall, engine::ProceduralSprites::kCircle, kBallFace);
    // The pivot has no size and lies on the side ball's centre, so turning it swings the cue
    // around the ball.
    SceneObject& pivot = shell::ui::Child(side, "CuePivot", {0.0f, 0.0f}, {size * 0.2f, 0.0f});
    SceneObject& cue = shell::ui::Child(pivot, "Cue", {size * 0.7f, size * 0.05f});
    // The cue is held by its right end, the tip. At 0.26 of the size from the centre, against a
    // ball radius of 0.25, the tip stops just short of the ball: 109.2 against 105 units in the
    // window.
    cue.Layout().pivot = {1.0f, 0.5f};
    cue.Layout().anchoredPosition = {-size * 0.26f, 0.0f};
    Picture(cue, engine::ProceduralSprites::kWhite, kCueColor);
    auto& cueAngle = pivot.AddComponent<PositionCueAngle>();
    cueAngle.target = engine::Ref<SceneObject>(&used);
    cueAngle.actualCue = engine::Ref<SceneObject>(&cue);
    // The small panel adds its button to the returned area; the window has no use for it.
    return area;
}

}  // namespace baize::table
