/*
 * Builds the award window, its rosette, the rosette's canvas and the congratulations window as
 * object trees in code, and registers each builder under a template name. The award window is
 * built with both currency icons and empty text keys; BonusWindowController gets references to
 * these parts and fills them in through its setters. The claim button finds that controller among
 * its parents and forwards clicks to it. The rosette and its canvas are separate templates, which
 * the controller instantiates and joins when a claim is animated.
 */
#include "lobby/bonus/BonusTemplates.h"

#include "engine/render/ProceduralSprites.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "lobby/bonus/BonusWindowController.h"
#include "lobby/bonus/CurrencyController.h"
#include "shell/components/UiBuild.h"
#include "shell/windows/CloseWindowController.h"
#include "shell/windows/SimpleWindowController.h"

namespace baize::lobby {

namespace ui = shell::ui;
using engine::Color;
using engine::SceneObject;

namespace {

const Color kFrame = Color::FromRgba8(28, 38, 54);
const Color kText = Color::FromRgba8(232, 238, 246);
const Color kGold = Color::FromRgba8(250, 196, 60);
const Color kChips = Color::FromRgba8(70, 170, 110);
const Color kClaim = Color::FromRgba8(56, 150, 76);
// Alpha 160 of 255, about 63 percent, so the rosette is drawn translucent.
const Color kRosette = Color::FromRgba8(255, 226, 140, 160);

// One currency marker: a tinted circle kept out of raycasts, so it does not take pointer hits
// meant for what lies under it.
SceneObject& Icon(SceneObject& parent, const char* name, Color color, engine::Vector2 position) {
    SceneObject& icon = ui::Child(parent, name, {90.0f, 90.0f}, position);
    auto& image = icon.AddComponent<engine::Image>();
    image.SetSprite(engine::ProceduralSprites::kCircle);
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return icon;
}

void BuildBonusWindow(SceneObject& root) {
    engine::Camera& camera = ui::CameraCanvas(root);
    SceneObject& dim = ui::Stretched(root, "Background");
    dim.AddComponent<engine::Image>().SetColor(Color{0.0f, 0.0f, 0.0f, 0.75f});

    SceneObject& frame = ui::Child(root, "Frame", {1100.0f, 700.0f});
    ui::Panel(frame, kFrame);
    SceneObject& title = ui::Child(frame, "Title", {1000.0f, 100.0f}, {0.0f, 250.0f});
    // The empty keys here and for the description are placeholders until SetTitleIds and
    // SetDescriptionIds are called; an empty key passed to those hides the text object.
    ui::KeyLabel(title, "", 60, kGold);
    SceneObject& description = ui::Child(frame, "Description", {1000.0f, 80.0f}, {0.0f, 160.0f});
    ui::KeyLabel(description, "", 38, kText, ui::kPlainFont);

    // The big currency picture behind the amount.
    SceneObject& bonusImage = ui::Child(frame, "BonusImage", {220.0f, 220.0f}, {0.0f, 10.0f});
    auto& imageCurrency = bonusImage.AddComponent<CurrencyController>();
    // Both icons sit on the same spot, since the currency is not known at build time; SetUseGold
    // on the window passes the choice on to this controller and to the award row.
    imageCurrency.gold = Icon(bonusImage, "Gold", kGold, {0.0f, 0.0f});
    imageCurrency.gamechips = Icon(bonusImage, "Gamechips", kChips, {0.0f, 0.0f});
    // Scaling the 90-unit icon by 2.2 gives 198 units, which fits the 220-unit box.
    imageCurrency.gold->SetLocalScale({2.2f, 2.2f, 1.0f});
    imageCurrency.gamechips->SetLocalScale({2.2f, 2.2f, 1.0f});

    SceneObject& award = ui::Child(frame, "Award", {600.0f, 100.0f}, {0.0f, -150.0f});
    auto& awardValue = award.AddComponent<CurrencyValueController>();
    awardValue.gold = Icon(award, "Gold", kGold, {-200.0f, 0.0f});
    awardValue.gamechips = Icon(award, "Gamechips", kChips, {-200.0f, 0.0f});
    SceneObject& amount = ui::Child(award, "Value", {360.0f, 100.0f}, {60.0f, 0.0f});
    awardValue.value = ui::Label(amount, 64, kText);

    SceneObject& claim = ui::Child(frame, "ClaimButton", {360.0f, 110.0f}, {0.0f, -270.0f});
    auto& face = ui::Panel(claim, kClaim);
    claim.AddComponent<engine::Button>().SetTargetGraphic(&face);
    SceneObject& claimText = ui::Stretched(claim, "Text");
    ui::KeyLabel(claimText, "IDS_COLLECT", 44, kText);
    // The window controller is added to the root further down, so the button is not handed it here
    // but looks it up in Start.
    claim.AddComponent<BonusClaimButton>();

    // These references point at the objects built above. BonusWindowController::RemapReferences
    // has to list them so that a copied window refers to its own parts.
    auto& controller = root.AddComponent<BonusWindowController>();
    controller.camera = engine::Ref<engine::Camera>(camera);
    controller.title = title;
    controller.description = description;
    controller.award = awardValue;
    controller.bonusImage = imageCurrency;
    // The flying bonus items start around the award row, not around the big picture.
    controller.animationStartingParent = award;
    // Template names, not objects: PlayRosette looks them up in the registry at the time of the
    // claim.
    controller.rosette = BonusTemplates::kRosette;
    controller.rosetteCanvas = BonusTemplates::kRosetteCanvas;
}

// Has no canvas of its own, so it has to be parented to an instance of the rosette canvas, as
// PlayRosette does.
void BuildRosette(SceneObject& root) {
    root.AddRectLayout().sizeDelta = {700.0f, 700.0f};
    auto& image = root.AddComponent<engine::Image>();
    image.SetSprite(engine::ProceduralSprites::kCircle);
    image.SetColor(kRosette);
    image.SetRaycastTarget(false);
}

// A canvas with its own camera, separate from the award window's, so the rosette can go on
// shrinking after that window has closed. Its depth is set explicitly, while the two windows keep
// the one CameraCanvas gives them.
void BuildRosetteCanvas(SceneObject& root) {
    ui::CameraCanvas(root).SetDepth(90.0f);
}

// Its text keys are fixed here, so whoever shows it has nothing to fill in; the general
// SimpleWindowController needs just the camera, and the OK button carries its own closing
// component.
void BuildCongratulationsWindow(SceneObject& root) {
    engine::Camera& camera = ui::CameraCanvas(root);
    SceneObject& dim = ui::Stretched(root, "Background");
    dim.AddComponent<engine::Image>().SetColor(Color{0.0f, 0.0f, 0.0f, 0.75f});
    SceneObject& frame = ui::Child(root, "Frame", {1100.0f, 600.0f});
    ui::Panel(frame, kFrame);
    SceneObject& title = ui::Child(frame, "Title", {1000.0f, 100.0f}, {0.0f, 180.0f});
    ui::KeyLabel(title, "IDS_CONGRATULATIONS", 60, kGold);
    SceneObject& text = ui::Child(frame, "Text", {1000.0f, 160.0f}, {0.0f, 20.0f});
    ui::KeyLabel(text, "IDS_SNOOKER_WINS_CONGRATULATIONS", 38, kText, ui::kPlainFont).SetWrap(true);
    SceneObject& ok = ui::Child(frame, "OkButton", {300.0f, 100.0f}, {0.0f, -200.0f});
    auto& face = ui::Panel(ok, kClaim);
    ok.AddComponent<engine::Button>().SetTargetGraphic(&face);
    SceneObject& okText = ui::Stretched(ok, "Text");
    ui::KeyLabel(okText, "IDS_OK", 44, kText);
    ok.AddComponent<shell::CloseWindowController>();
    root.AddComponent<shell::SimpleWindowController>().camera = engine::Ref<engine::Camera>(camera);
}

}  // namespace

// Connects the click only if both the button and a BonusWindowController above it are found;
// otherwise the button stays without a handler and nothing is logged. The handler holds a Ref and
// tests it on each click.
void BonusClaimButton::Start() {
    auto* button = GetComponent<engine::Button>();
    auto* window = Object().GetComponentInParent<BonusWindowController>(true);
    if (button && window) {
        engine::Ref<BonusWindowController> controller(*window);
        Connections().Add(button->AddOnClick([controller] {
            if (controller) {
                controller->OnClaimButtonClicked();
            }
        }));
    }
}

// Has to run before these windows are requested: PlayRosette and the congratulations command look
// templates up by the same constants, and on a miss they log an error and show nothing.
void BonusTemplates::Register(engine::TemplateRegistry& registry) {
    registry.Register(kBonusWindow, &BuildBonusWindow);
    registry.Register(kRosette, &BuildRosette);
    registry.Register(kRosetteCanvas, &BuildRosetteCanvas);
    registry.Register(kCongratulationsWindow, &BuildCongratulationsWindow);
}

}  // namespace baize::lobby
